/*
 * Looks up bones and animations by name and checks the loaded fields of a skeleton. The lookups
 * are linear, and the first match wins when names repeat. The check establishes the bone order
 * that building a skeleton depends on.
 */
#include "animation/skeletal/skeleton_data.h"

#include "bundle/asset_format.h"

namespace Engine::Skeletal {
namespace {

// Registers the format during static initialisation; the constant exists for that side effect.
const bool registered = AssetFormat::Register(AssetFormat::ForFields(".skeleton", TypeOf<SkeletonData>()));

} // namespace

Ref<BoneData> SkeletonData::FindBone(std::string_view name) const {
    const int index = FindBoneIndex(name);
    return index < 0 ? nullptr : _bones[static_cast<std::size_t>(index)];
}

int SkeletonData::FindBoneIndex(std::string_view name) const {
    for (int index = 0; index < CountOf(_bones); ++index) {
        if (_bones[static_cast<std::size_t>(index)]->name == name) {
            return index;
        }
    }
    return -1;
}

Ref<Animation> SkeletonData::FindAnimation(std::string_view name) const {
    for (const Ref<Animation>& animation : _animations) {
        if (animation && animation->name == name) {
            return animation;
        }
    }
    return nullptr;
}

void SkeletonData::OnFieldsLoaded() {
    // Empty entries go first, since `FindBoneIndex` reads every bone it passes and erasing later
    // would shift the indices compared below.
    std::erase(_bones, nullptr);
    std::erase(_slots, nullptr);
    std::erase(_animations, nullptr);
    for (std::size_t index = 0; index < _bones.size(); ++index) {
        const std::string& parent = _bones[index]->parent;
        const int parentIndex = FindBoneIndex(parent);
        // Comparing with `>=` also refuses a bone that names itself as parent: at index 2, only
        // parents at 0 or 1 pass.
        if (!parent.empty() && (parentIndex < 0 || static_cast<std::size_t>(parentIndex) >= index)) {
            throw FormatError("the bone " + _bones[index]->name + " comes before its parent " + parent);
        }
    }
    for (const Ref<SlotData>& slot : _slots) {
        if (FindBoneIndex(slot->bone) < 0) {
            throw FormatError("the slot " + slot->name + " is on no bone");
        }
    }
}

} // namespace Engine::Skeletal
