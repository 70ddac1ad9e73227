/*
 * Moves a node's camera over time. The base action notes the camera's vectors when it starts, and
 * the orbit builds on them: its start settles radius and angles, and each update places the eye
 * afresh from those start values and the time. Since nothing is accumulated between updates,
 * uneven steps cause no drift.
 */
#include "actions/camera/cc_camera_actions.h"

#include "actions/camera/cc_camera.h"
#include "actions/composite/cc_timing_actions.h"
#include "actions/nodes/cc_node.h"

#include <cmath>

namespace ZqAction {

using Engine::Ref;

void CCActionCamera::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    const CCCamera& camera = *target->Camera();
    camera.GetCenterXyz(m_fCenterXOrig, m_fCenterYOrig, m_fCenterZOrig);
    camera.GetEyeXyz(m_fEyeXOrig, m_fEyeYOrig, m_fEyeZOrig);
    camera.GetUpXyz(m_fUpXOrig, m_fUpYOrig, m_fUpZOrig);
}

Ref<CCFiniteTimeAction> CCActionCamera::Reverse() {
    // The wrapper holds this very action, not a copy.
    return Engine::New<CCReverseTime>(Ref<CCFiniteTimeAction>(this));
}

CCOrbitCamera::CCOrbitCamera(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                             float angleX, float deltaAngleX)
    : CCActionCamera(t) {
    Init(radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

bool CCOrbitCamera::Init(float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                         float deltaAngleX) {
    m_fRadius = radius;
    m_fDeltaRadius = deltaRadius;
    m_fAngleZ = angleZ;
    m_fDeltaAngleZ = deltaAngleZ;
    m_fAngleX = angleX;
    m_fDeltaAngleX = deltaAngleX;
    m_fRadDeltaZ = deltaAngleZ * 0.017453292f;
    m_fRadDeltaX = deltaAngleX * 0.017453292f;
    return true;
}

void CCOrbitCamera::StartWithTarget(const Ref<CCNode>& target) {
    // Must come first: it fills the noted eye and centre that the lines below subtract.
    CCActionCamera::StartWithTarget(target);
    const float x = m_fEyeXOrig - m_fCenterXOrig;
    const float y = m_fEyeYOrig - m_fCenterYOrig;
    const float z = m_fEyeZOrig - m_fCenterZOrig;
    float r = std::sqrt(x * x + y * y + z * z);
    float s = std::sqrt(x * x + y * y);
    // An eye straight above the centre on the z axis has no sideways distance; the tiny divisor
    // makes the azimuth 0 instead of 0/0.
    if (s == 0) {
        s = 1.1754944e-38f;
    }
    if (r == 0) {
        r = 1.4e-45f;
    }
    const float zenith = std::acos(z / r);
    // The arcsine covers only -90 to 90 degrees, so a negative x is mirrored: x = -1, y = -1 gives
    // 180 + 45 = 225 degrees.
    const float azimuth = x < 0 ? 3.1415927f - std::asin(y / s) : std::asin(y / s);
    if (std::isnan(m_fRadius)) {
        // 8388608 is 2^23 and undoes the 2^-23 factor in `Update`, so an eye 2^-23 from its centre
        // has radius 1.
        m_fRadius = r * 8388608;
    }
    if (std::isnan(m_fAngleZ)) {
        m_fAngleZ = zenith * 57.29578f;
    }
    if (std::isnan(m_fAngleX)) {
        m_fAngleX = azimuth * 57.29578f;
    }
    // Converted only now, because the angles may just have been read from the camera.
    m_fRadX = m_fAngleX * 0.017453292f;
    m_fRadZ = m_fAngleZ * 0.017453292f;
}

void CCOrbitCamera::Update(float time) {
    CCNode* node = TargetNode();
    if (!node) {
        return;
    }
    const float r = (m_fRadius + m_fDeltaRadius * time) * 1.1920929e-7f;
    const float za = m_fRadZ + m_fRadDeltaZ * time;
    const float xa = m_fRadX + m_fRadDeltaX * time;
    CCCamera& camera = *node->Camera();
    camera.SetEyeXyz(m_fCenterXOrig + r * std::sin(za) * std::cos(xa),
                     m_fCenterYOrig + r * std::sin(za) * std::sin(xa), m_fCenterZOrig + r * std::cos(za));
}

} // namespace ZqAction
