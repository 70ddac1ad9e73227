/*
 * Turns each bone's local pose into a 2D transform in the skeleton's space, and builds the bones
 * of a skeleton from its data. Changing a pose field leaves the stored transform as it was until
 * `UpdateWorldTransform` runs, and the conversions between spaces read only the stored one. Bones
 * are kept parents first, so a single pass in list order brings them all up to date.
 */
#include "animation/skeletal/bone.h"

#include "math/mathf.h"

#include <cmath>
#include <numbers>

namespace Engine::Skeletal {
namespace {

constexpr float Radians = std::numbers::pi_v<float> / 180;

} // namespace

Bone::Bone(Ref<BoneData> data, Ref<Bone> parent) : _data(std::move(data)), _parent(std::move(parent)) {
    SetToSetupPose();
}

// The direction of the transformed x axis, (_a, _c), from -180 to 180 degrees; turns beyond that
// wrap around.
float Bone::WorldRotation() const {
    return std::atan2(_c, _a) / Radians;
}

void Bone::SetToSetupPose() {
    X = _data->x;
    Y = _data->y;
    Rotation = _data->rotation;
    ScaleX = _data->scaleX;
    ScaleY = _data->scaleY;
}

void Bone::UpdateWorldTransform() {
    const float cosine = std::cos(Rotation * Radians);
    const float sine = std::sin(Rotation * Radians);
    // Scale is applied before the turn: with Rotation 90 and ScaleX 2, `la` is about 0 and `lc` is
    // 2, so the local x axis points along y at double length.
    const float la = cosine * ScaleX;
    const float lb = -sine * ScaleY;
    const float lc = sine * ScaleX;
    const float ld = cosine * ScaleY;
    if (!_parent) {
        _a = la;
        _b = lb;
        _c = lc;
        _d = ld;
        _worldX = X;
        _worldY = Y;
        return;
    }
    const Bone& parent = *_parent;
    _a = parent._a * la + parent._b * lc;
    _b = parent._a * lb + parent._b * ld;
    _c = parent._c * la + parent._d * lc;
    _d = parent._c * lb + parent._d * ld;
    // The offset lies in the parent's space, so the parent's turn and scale carry it: under a
    // parent at (10, 0) turned by 90 degrees, X = 5 and Y = 0 land at (10, 5).
    _worldX = parent._a * X + parent._b * Y + parent._worldX;
    _worldY = parent._c * X + parent._d * Y + parent._worldY;
}

Vector2 Bone::LocalToWorld(Vector2 local) const {
    return {_a * local.x + _b * local.y + _worldX, _c * local.x + _d * local.y + _worldY};
}

Vector2 Bone::WorldToLocal(Vector2 world) const {
    const float determinant = _a * _d - _b * _c;
    // A scale of 0 here or in an ancestor flattens the space, and no inverse exists to divide by.
    if (std::abs(determinant) < 1e-12f) {
        return {};
    }
    const float x = world.x - _worldX;
    const float y = world.y - _worldY;
    return {(_d * x - _b * y) / determinant, (_a * y - _c * x) / determinant};
}

Skeleton::Skeleton(Ref<SkeletonData> data) : _data(std::move(data)) {
    if (!_data) {
        throw ArgumentError("A skeleton needs its data.");
    }
    for (const Ref<BoneData>& bone : _data->Bones()) {
        const int parent = _data->FindBoneIndex(bone->parent);
        // The parent's index is valid in `_bones` only because parents come first, and both lists
        // share their indices, which `FindBone` relies on too.
        _bones.push_back(New<Bone>(bone, parent < 0 ? nullptr : _bones[static_cast<std::size_t>(parent)]));
    }
    UpdateWorldTransform();
}

Ref<Bone> Skeleton::FindBone(std::string_view name) const {
    const int index = _data->FindBoneIndex(name);
    return index < 0 ? nullptr : _bones[static_cast<std::size_t>(index)];
}

void Skeleton::SetToSetupPose() {
    for (const Ref<Bone>& bone : _bones) {
        bone->SetToSetupPose();
    }
}

void Skeleton::UpdateWorldTransform() {
    for (const Ref<Bone>& bone : _bones) {
        bone->UpdateWorldTransform();
    }
}

} // namespace Engine::Skeletal
