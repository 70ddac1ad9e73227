#pragma once

#include "animation/skeletal/skeletal_animation.h"
#include "bundle/asset.h"
#include "math/color.h"
#include "math/shapes.h"

namespace Engine::Skeletal {

class ZQ_DATA ZQ_NAME("Skeletal.BoneData") BoneData : public Object {
public:
    std::string name;
    /// Empty for the root. A parent comes before its children.
    std::string parent;
    float x = 0;
    float y = 0;
    /// Degrees, counter-clockwise.
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    float length = 0;
};

/// A picture that follows a bone: a rectangle around a point of the bone's space, and its part of the
/// texture.
class ZQ_DATA ZQ_NAME("Skeletal.SlotData") SlotData : public Object {
public:
    std::string name;
    std::string bone;
    float x = 0;
    float y = 0;
    float rotation = 0;
    float width = 0;
    float height = 0;
    /// In texture coordinates, from 0 to 1.
    Rect uv = {0, 0, 1, 1};
    Color color = Color::White();
};

/// Bones, pictures and animations. Its files are ".skeleton".
class ZQ_CLASS ZQ_NAME("Skeletal.SkeletonData") SkeletonData final : public Asset {
public:
    ZQ_PROPERTY const std::vector<Ref<BoneData>>& Bones() const { return _bones; }
    ZQ_PROPERTY const std::vector<Ref<SlotData>>& Slots() const { return _slots; }
    ZQ_PROPERTY const std::vector<Ref<Animation>>& Animations() const { return _animations; }

    /// None when it has none of that name.
    Ref<BoneData> FindBone(std::string_view name) const;
    int FindBoneIndex(std::string_view name) const;
    Ref<Animation> FindAnimation(std::string_view name) const;

protected:
    /// Refuses a bone whose parent is unknown or comes after it, and a slot on an unknown bone.
    void OnFieldsLoaded() override;

private:
    ZQ_FIELD std::vector<Ref<BoneData>> _bones;
    ZQ_FIELD std::vector<Ref<SlotData>> _slots;
    ZQ_FIELD std::vector<Ref<Animation>> _animations;
};

} // namespace Engine::Skeletal
