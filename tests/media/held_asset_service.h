/*
 * Gathers load requests in a list and finishes them when a test calls Complete, so the test
 * decides when a callback runs. LoadAsset and LoadAssetBackground both add to the list and return
 * a handle at once, and Loading reports whether the list has entries. The other overrides do
 * nothing, or return null or false.
 */
#pragma once

#include "assets/service/i_asset_service.h"

#include <functional>

namespace Testing {

/// An asset service that keeps every load pending until the test completes it, in any order.
class ZQ_CLASS HeldAssetService final : public Engine::Object, public ZqFrame::IAssetService {
public:
    struct Pending {
        Engine::Ref<ZqFrame::LoadedAsset> handle;
        ZqFrame::AssetLoadCallback callback;
    };

    // Kept in the order of the requests, with one entry for each call even when the names are the
    // same.
    ZQ_NATIVE std::vector<Pending> pending;

    /// Completes the load of that name with the asset, which may be none.
    void Complete(const std::string& assetName, const Engine::Ref<Engine::EngineObject>& asset) {
        // Takes the first entry of that name, whatever its bundle, so two loads of one asset need
        // two calls. A name that is not pending is passed over in silence.
        for (auto entry = pending.begin(); entry != pending.end(); ++entry) {
            if (entry->handle->AssetName == assetName) {
                // A copy, since erase ends the entry's life. The entry goes before the callback
                // runs, so Loading no longer counts it there, and the callback may start new
                // loads, which can move the vector's storage.
                const Pending done = *entry;
                pending.erase(entry);
                // Set before the callback, so that a callback which looks at the handle does so
                // after the asset was given to it.
                done.handle->SetAsset(asset);
                if (done.callback) {
                    done.callback(asset, assetName);
                }
                // The loop must end here, because the erase has made the iterator invalid.
                return;
            }
        }
    }

    Engine::Ref<ZqFrame::LoadedAsset> LoadAsset(const std::string& bundlePath, const std::string& assetName,
                                                const Engine::Type&,
                                                const ZqFrame::AssetLoadCallback& callback, bool) override {
        const auto handle = Engine::New<ZqFrame::LoadedAsset>(bundlePath, assetName, false);
        pending.push_back({handle, callback});
        return handle;
    }
    Engine::Ref<ZqFrame::AssetBundleLoadRequest>
    LoadAssetBundle(const std::string&, const ZqFrame::AssetBundleLoadCallback&) override {
        // The callback is dropped, so code that waits for a bundle through this service is not
        // called back.
        return nullptr;
    }
    void UnloadAssetBundle(const std::string&) override {}
    Engine::Ref<ZqFrame::LoadedAsset>
    LoadAssetBackground(const std::string& bundlePath, const std::string& assetName, const Engine::Type& type,
                        const ZqFrame::AssetLoadCallback& callback) override {
        return LoadAsset(bundlePath, assetName, type, callback, false);
    }
    Engine::Ref<ZqFrame::LoadedAsset> LoadAssetSync(const std::string&, const std::string&,
                                                    const Engine::Type&, bool) override {
        return nullptr;
    }
    void UnLoadBundleAllAsset(const std::string&) override {}
    void loadLevel(const std::string&, const std::string&) override {}
    ZQ_PROPERTY bool Loading() const override { return !pending.empty(); }
    ZQ_PROPERTY void SetLoadConcurrency(bool) override {}
    ZQ_PROPERTY bool AssetUnloading() const override { return false; }
    void UnloadUnusedLoadedAsset() override {}
    void UnloadUnusedAssetOrBundle() override {}
    void RequestUnloadOvaneUnusedAsset() override {}
    Engine::Ref<ZqFrame::LoadedAsset> GetLoadedAsset(const std::string&, const std::string&) override {
        return nullptr;
    }
    void ClearCacheAssets() override {}
    Engine::Ref<ZqFrame::LoadedAsset> AddOtherLoadedAsset(const Engine::Ref<Engine::EngineObject>&,
                                                          const std::string&, const std::string&,
                                                          const Engine::Type&) override {
        return nullptr;
    }
};

} // namespace Testing
