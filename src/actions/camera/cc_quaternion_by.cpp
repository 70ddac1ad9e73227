/*
 * Turns a node step by step while letting other actions turn it too. The start notes the node's
 * rotation, and each update compares the node with what the previous update wrote, folds the
 * difference into the start rotation and interpolates from there.
 */
#include "actions/camera/cc_quaternion_by.h"

#include "actions/nodes/cc_node.h"

#include <cmath>

namespace ZqAction {

using Engine::Quaternion;
using Engine::Ref;

namespace {

Quaternion RotationOf(const CCNode& node) {
    return Quaternion::Euler(node.RotationX(), node.RotationY(), node.RotationZ());
}

/// Spherical interpolation that takes t as it is, beyond 0 and 1 too, and the shorter way.
Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t) {
    float cosine = Quaternion::Dot(from, to);
    // A quaternion and its negative are the same rotation; flipping one picks the shorter arc.
    if (cosine < 0) {
        to = {-to.x, -to.y, -to.z, -to.w};
        cosine = -cosine;
    }
    float first = 1 - t;
    float second = t;
    // For nearly equal rotations the sine approaches 0, so the plain linear weights stay and the
    // final normalizing corrects the length.
    if (cosine < 0.9999f) {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        first = std::sin((1 - t) * angle) / sine;
        second = std::sin(t * angle) / sine;
    }
    return Quaternion(from.x * first + to.x * second, from.y * first + to.y * second,
                      from.z * first + to.z * second, from.w * first + to.w * second)
        .Normalized();
}

} // namespace

void CCQuaternionBy::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    _startRotation = _previousPosition = RotationOf(*target);
}

void CCQuaternionBy::Update(float time) {
    CCNode* node = TargetNode();
    if (!node) {
        return;
    }
    const Quaternion current = RotationOf(*node);
    // The identity when nobody else has turned the node since the last write.
    const Quaternion turnedByOthers = current * Quaternion::Inverse(_previousPosition);
    _startRotation = _startRotation * turnedByOthers;
    const Quaternion rotation = SlerpUnclamped(_startRotation, _startRotation * _rotation, time);
    _previousPosition = rotation;
    // The node stores its rotation as three angles, so the quaternion is converted on each write.
    const Engine::Vector3 angles = rotation.EulerAngles();
    node->SetRotation(angles.x, angles.y, angles.z);
}

Ref<CCFiniteTimeAction> CCQuaternionBy::Reverse() {
    const Quaternion inverse = Quaternion::Inverse(_rotation);
    return Engine::New<CCQuaternionBy>(m_fDuration, inverse.x, inverse.y, inverse.z, inverse.w);
}

} // namespace ZqAction
