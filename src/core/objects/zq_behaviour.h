#pragma once

#include "bundle/asset.h"
#include "core/callbacks/asset_load_callback.h"
#include "core/objects/release_list.h"
#include "render/mesh.h"
#include "render/sprite.h"
#include "render/texture_2d.h"
#include "scene/behaviour.h"

namespace ZqAction {
class CCFiniteTimeAction;
class CCNode;
class CCNodeRGBA;
} // namespace ZqAction

namespace ZqFrame {

class LoadedAsset;

/// The base of the framework's components. It releases its release list when it is torn down, and tells
/// asynchronous callbacks through `Destroyed` that it is gone.
class ZQ_CLASS ZqBehaviour : public Engine::ScriptBehaviour, public IReleaseList {
public:
    ZQ_PROPERTY const std::optional<ReleaseList>& AutoReleaseList() const override {
        return _autoReleaseList;
    }
    ZQ_PROPERTY void SetAutoReleaseList(std::optional<ReleaseList> list) override {
        _autoReleaseList = std::move(list);
    }
    ZQ_NATIVE std::optional<ReleaseList>& EditReleaseList() override { return _autoReleaseList; }

    /// Set once it has been torn down.
    ZQ_PROPERTY bool Destroyed() const { return _destroyed; }

    /// Its object's name, then "[Destroyed]" once torn down and "[false]" while not active and enabled.
    std::string ToString() const override;

    /// Runs the action on a new node bound to the object, kept in this component's release list. Unless it
    /// loops, the node is disposed and leaves the list when the action ends; a looping one stays until the
    /// component is torn down.
    Engine::Ref<ZqAction::CCNode> RunAction(const Engine::Ref<Engine::SceneObject>& obj,
                                            const Engine::Ref<ZqAction::CCFiniteTimeAction>& action,
                                            bool isloop);
    /// The same with a node that also drives opacity and colour.
    Engine::Ref<ZqAction::CCNodeRGBA> RunActionRGBA(const Engine::Ref<Engine::SceneObject>& obj,
                                                    const Engine::Ref<ZqAction::CCFiniteTimeAction>& action,
                                                    bool isloop);

    /// Loads an asset into this component's release list. The callback gets the asset and the bundle name,
    /// and is skipped once the component has been torn down.
    Engine::Ref<LoadedAsset> LoadObjectAssetToBehaviour(const std::string& bundlePath,
                                                        const std::string& assetName,
                                                        const AssetLoadCallback& cb);
    Engine::Ref<LoadedAsset> LoadSpriteAssetToBehaviour(const std::string& bundlePath,
                                                        const std::string& assetName,
                                                        const AssetLoadCallbackOf<Engine::Sprite>& cb);
    Engine::Ref<LoadedAsset>
    LoadGameObjectAssetToBehaviour(const std::string& bundlePath, const std::string& assetName,
                                   const AssetLoadCallbackOf<Engine::SceneObject>& cb);
    Engine::Ref<LoadedAsset> LoadTexture2DAssetToBehaviour(const std::string& bundlePath,
                                                           const std::string& assetName,
                                                           const AssetLoadCallbackOf<Engine::Texture2D>& cb);
    Engine::Ref<LoadedAsset> LoadTextAssetAssetToBehaviour(const std::string& bundlePath,
                                                           const std::string& assetName,
                                                           const AssetLoadCallbackOf<Engine::TextAsset>& cb);
    Engine::Ref<LoadedAsset> LoadMeshAssetToBehaviour(const std::string& bundlePath,
                                                      const std::string& assetName,
                                                      const AssetLoadCallbackOf<Engine::Mesh>& cb);

protected:
    /// Releases the list, then sets `Destroyed`. Overrides call it.
    void OnTeardown() override;

private:
    AssetLoadCallback UnlessDestroyed(const AssetLoadCallback& cb);
    Engine::Ref<LoadedAsset> LoadToBehaviour(const std::string& bundlePath, const std::string& assetName,
                                             const Engine::Type& type, const AssetLoadCallback& cb);

    std::optional<ReleaseList> _autoReleaseList;
    bool _destroyed = false;
};

} // namespace ZqFrame
