#pragma once

#include "animation/skeletal/skeleton_data.h"

namespace Engine::Skeletal {

/// A bone of a skeleton: its pose relative to its parent, and the 2D transform into the skeleton's space
/// that `UpdateWorldTransform` works out from it.
class ZQ_CLASS ZQ_NAME("Skeletal.Bone") Bone final : public Object {
public:
    ZQ_NATIVE Bone(Ref<BoneData> data, Ref<Bone> parent);

    ZQ_PROPERTY const Ref<BoneData>& Data() const { return _data; }
    ZQ_PROPERTY Ref<Bone> Parent() const { return _parent; }

    float X = 0;
    float Y = 0;
    /// Degrees, counter-clockwise.
    float Rotation = 0;
    float ScaleX = 1;
    float ScaleY = 1;

    /// The columns of the transform into the skeleton's space, and its offset.
    ZQ_PROPERTY float A() const { return _a; }
    ZQ_PROPERTY float B() const { return _b; }
    ZQ_PROPERTY float C() const { return _c; }
    ZQ_PROPERTY float D() const { return _d; }
    ZQ_PROPERTY float WorldX() const { return _worldX; }
    ZQ_PROPERTY float WorldY() const { return _worldY; }
    ZQ_PROPERTY float WorldRotation() const;

    void SetToSetupPose();
    /// Its parent's must be up to date.
    void UpdateWorldTransform();

    Vector2 LocalToWorld(Vector2 local) const;
    Vector2 WorldToLocal(Vector2 world) const;

private:
    Ref<BoneData> _data;
    Ref<Bone> _parent;
    float _a = 1;
    float _b = 0;
    float _c = 0;
    float _d = 1;
    float _worldX = 0;
    float _worldY = 0;
};

/// The bones of one figure, posed by its animations.
class ZQ_CLASS ZQ_NAME("Skeletal.Skeleton") Skeleton final : public Object {
public:
    explicit Skeleton(Ref<SkeletonData> data);

    ZQ_PROPERTY const Ref<SkeletonData>& Data() const { return _data; }
    /// Parents before their children.
    ZQ_PROPERTY const std::vector<Ref<Bone>>& Bones() const { return _bones; }
    ZQ_PROPERTY Ref<Bone> RootBone() const { return _bones.empty() ? nullptr : _bones.front(); }

    /// None when it has none of that name.
    Ref<Bone> FindBone(std::string_view name) const;
    void SetToSetupPose();
    void UpdateWorldTransform();

private:
    Ref<SkeletonData> _data;
    std::vector<Ref<Bone>> _bones;
};

} // namespace Engine::Skeletal
