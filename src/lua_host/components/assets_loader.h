#pragma once

#include "assets/handles/loaded_asset.h"
#include "assets/requests/asset_bundle_load_request.h"
#include "assets/requests/asset_load_request.h"
#include "core/objects/zq_behaviour.h"
#include "runtime/steps.h"

namespace ZqLua {

/// Loads assets for the object it sits on and keeps them until the object goes or the script lets them go.
/// The handles that it loads are retained by its release list; what it is only told of is tracked, not held.
class ZQ_CLASS AssetsLoader final : public ZqFrame::ZqBehaviour {
public:
    /// `assetPath` is "bundle|asset". A type that cannot be loaded this way is an error; an address without
    /// the "|" is logged and gives none.
    Engine::Ref<ZqFrame::LoadedAsset> LoadAsset(const Engine::Type& type, const std::string& assetPath,
                                                const ZqFrame::AssetLoadCallback& cb = nullptr);
    Engine::Ref<ZqFrame::AssetBundleLoadRequest>
    LoadBundle(const std::string& bundlePath, const ZqFrame::AssetBundleLoadCallback& cb = nullptr);
    /// A handle or a bundle request, tracked without being retained.
    void AddLoadedAsset(const Engine::Ref<Engine::Object>& asset);
    bool IsObjectLoaded(const Engine::Ref<Engine::Object>& asset) const;
    /// Waits frame by frame until every tracked load has finished, then calls back.
    Engine::Steps WaitForComplete(Engine::Action callback);
    void ClearReleaseList();
    /// Lets go of one handle, releasing it only when this loader held it.
    void ReleaseAsset(const Engine::Ref<ZqFrame::LoadedAsset>& asset);

    ZQ_PROPERTY const std::vector<Engine::Ref<Engine::Object>>& assets() const { return _assets; }

protected:
    void OnTeardown() override;

private:
    bool Holds(const Engine::Ref<ZqFrame::LoadedAsset>& asset) const;

    std::vector<Engine::Ref<Engine::Object>> _assets;
};

} // namespace ZqLua
