/*
 * Answers requests for assets by name or index from the lists on the component. The `GetObject`
 * methods search objects that are referred to directly and start no load. The `LoadAsset` methods
 * resolve an `AssetItem`, split its address and pass it to `ResourceUtil`, with this container as
 * the release list that holds the handle.
 */
#include "assets/resources/asset_container.h"

#include "assets/resources/resource_util.h"
#include "render/material.h"
#include "render/shader.h"
#include "render/sprite.h"
#include "render/texture_2d.h"
#include "runtime/console.h"
#include "scene/scene_object.h"

namespace ZqFrame {

using Engine::Ref;

// Several groups may share a name: if the first has no object of the type, the search goes on to
// the next. Empty slots are skipped, and the first fitting object wins.
Ref<Engine::EngineObject> AssetContainer::GetObjectByAssetName(const std::string& name,
                                                               const Engine::Type& type) const {
    for (const TypedAssetList& list : allTypesAsset) {
        if (list.assetName != name) {
            continue;
        }
        for (const auto& object : list.objectList) {
            if (object && object->GetType().IsA(type)) {
                return object;
            }
        }
    }
    return nullptr;
}

// `index` picks a group, not an object; the answer is the first object in that group that fits the
// type.
Ref<Engine::EngineObject> AssetContainer::GetObjectByIndex(int index, const Engine::Type& type) const {
    if (index < 0 || index >= static_cast<int>(allTypesAsset.size())) {
        return nullptr;
    }
    for (const auto& object : allTypesAsset[index].objectList) {
        if (object && object->GetType().IsA(type)) {
            return object;
        }
    }
    return nullptr;
}

// `name` is matched against the part after the bar, so "icon" finds "ui|icon"; with duplicates the
// first item wins. The match is copied into `AssetDic`, so later calls skip the scan and don't see
// changes made to `assetBundleList` afterwards.
Ref<LoadedAsset> AssetContainer::LoadAssetByAssetName(const std::string& name,
                                                      const AssetLoadCallback& callback,
                                                      const Engine::Type& type) {
    auto found = AssetDic.find(name);
    if (found == AssetDic.end()) {
        for (const AssetItem& item : assetBundleList) {
            const std::vector<std::string> parts = ResourceUtil::SplitPathAndName(item.assetPathName);
            if (parts.size() == 2 && parts[1] == name) {
                found = AssetDic.emplace(name, item).first;
                break;
            }
        }
    }
    if (found == AssetDic.end()) {
        Engine::Console::Log(
            "****************************** AssetContainer LoadAssetByAssetName item == null ");
        return nullptr;
    }
    return LoadAsset(found->second, callback, type);
}

Ref<LoadedAsset> AssetContainer::LoadAssetByIndex(int index, const AssetLoadCallback& callback,
                                                  const Engine::Type& type) {
    // The range is checked before the element is read; an empty address counts as no item.
    if (index < 0 || index >= static_cast<int>(assetBundleList.size()) ||
        assetBundleList[index].assetPathName.empty()) {
        Engine::Console::Log("****************************** AssetContainer LoadAssetByIndex item == null ");
        return nullptr;
    }
    return LoadAsset(assetBundleList[index], callback, type);
}

Ref<LoadedAsset> AssetContainer::LoadAsset(const AssetItem& item, const AssetLoadCallback& callback,
                                           const Engine::Type& type) {
    const std::vector<std::string> parts = ResourceUtil::SplitPathAndName(item.assetPathName);
    const std::array<const Engine::Type*, 5> loadable = {
        &Engine::TypeOf<Engine::Sprite>(), &Engine::TypeOf<Engine::SceneObject>(),
        &Engine::TypeOf<Engine::Shader>(), &Engine::TypeOf<Engine::Texture2D>(),
        &Engine::TypeOf<Engine::Material>()};
    // The address must have exactly two parts, and the type is compared by address: a base such as
    // `EngineObject` is refused, even though the listed types derive from it.
    if (parts.size() != 2 || std::ranges::find(loadable, &type) == loadable.end()) {
        return nullptr;
    }
    // Naming this container as the target also lets a request skip the callback once the container
    // is destroyed.
    const AssetLoadCallback whileAlive(this,
                                       [this, callback](Ref<Engine::EngineObject> asset, std::string path) {
                                           if (!IsDestroyed()) {
                                               callback.CallIfSet(asset, path);
                                           }
                                       });
    return ResourceUtil::LoadAssetToReleaseList(parts[0], parts[1], type, whileAlive,
                                                Ref<IReleaseList>(this));
}

} // namespace ZqFrame
