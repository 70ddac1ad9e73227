/*
 * Runs two kinds of bundle load, each recycled through a static pool of its own: one answers with
 * the bundle itself, the other puts the bundle's objects into a `LoadedBundleAsset`. A request
 * goes from `Get` through `SetUp` and `RequestLoad` to one of the outcome methods, which moves the
 * callbacks out before running them, and ends with `Dispose`. `SetUp` is needed after every `Get`,
 * because a pooled request still carries the names of its previous load.
 */
#include "assets/requests/asset_bundle_load_request.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "assets/handles/loaded_asset_container.h"
#include "core/log/diagnostic.h"

#include <algorithm>

namespace ZqFrame {
namespace {

// Takes the request returned last, or makes a new one when the pool is empty. Moving the reference
// out before the pop leaves the pool with no claim on a request in use.
template <class Request>
Engine::Ref<Request> Take(std::vector<Engine::Ref<Request>>& pool) {
    if (pool.empty()) {
        return Engine::New<Request>();
    }
    Engine::Ref<Request> request = std::move(pool.back());
    pool.pop_back();
    return request;
}

/// A request is handed out once: disposing one that is already back in its pool does not add it again.
template <class Request>
void GiveBack(std::vector<Engine::Ref<Request>>& pool, Request& request) {
    if (std::ranges::none_of(pool, [&](const auto& pooled) { return pooled.Get() == &request; })) {
        pool.push_back(&request);
    }
}

} // namespace

Engine::Ref<AssetBundleLoadRequest> AssetBundleLoadRequest::Get() {
    return Take(_AssetBundleLoadRequestPool);
}

void AssetBundleLoadRequest::SetUp(std::string assetBundleName, std::string assetName) {
    AssetLoadRequest::SetUp(std::move(assetBundleName), std::move(assetName),
                            Engine::TypeOf<Engine::EngineObject>());
}

Engine::Ref<AssetBundleLoadOperation> AssetBundleLoadRequest::RequestLoad() {
    return AssetBundleManager::LoadAssetAsync(AssetBundlePath, AssetName, *AssetType);
}

// Callbacks are moved out before they run, so one that attaches another or disposes this request
// changes the fresh `_cb`, not the list being run.
void AssetBundleLoadRequest::Finish(const std::string& answer) {
    _isDone = true;
    const auto callbacks = std::exchange(_cb, {});
    mLoadOperation = nullptr;
    callbacks(answer);
}

void AssetBundleLoadRequest::OnLoadSuccessful() {
    std::string error;
    // `AB` must be set before `Finish`, since callbacks such as the one in
    // `ResourceUtil::LoadAsset` read it.
    if (const auto loaded = AssetBundleManager::GetLoadedAssetBundle(AssetBundlePath, error)) {
        AB = loaded->m_AssetBundle;
    }
    Finish(AssetBundlePath);
}

void AssetBundleLoadRequest::OnLoadFailed() {
    Finish("Error");
}

// The state is reset before pooling because `Take` hands a request out exactly as it was left.
void AssetBundleLoadRequest::Dispose() {
    _isDone = false;
    _cb.Clear();
    mLoadOperation = nullptr;
    AB = nullptr;
    GiveBack(_AssetBundleLoadRequestPool, *this);
}

Engine::Ref<AssetBundleLoadAllRequest> AssetBundleLoadAllRequest::Get() {
    return Take(_AssetBundleLoadRequestPool);
}

void AssetBundleLoadAllRequest::SetUp(std::string assetBundleName, std::string assetName,
                                      Engine::Ref<LoadedBundleAsset> loadAssets) {
    AssetLoadRequest::SetUp(std::move(assetBundleName), std::move(assetName),
                            Engine::TypeOf<Engine::EngineObject>());
    _assetBundleLoadedAsset = std::move(loadAssets);
}

Engine::Ref<AssetBundleLoadOperation> AssetBundleLoadAllRequest::RequestLoad() {
    return AssetBundleManager::LoadAllAssetAsync(AssetBundlePath, AssetName, *AssetType);
}

void AssetBundleLoadAllRequest::OnLoadSuccessful() {
    Diagnostic::Warn(" load all Successful :" + AssetBundlePath, true);
    // Without a container, or with an operation of another kind, this step is skipped and the
    // callbacks still run.
    if (const auto operation = mLoadOperation.As<AssetBundleLoadAssetOperation>();
        operation && _assetBundleLoadedAsset) {
        _assetBundleLoadedAsset->AssetArr = operation->GetAllAsset();
    }
    const auto callbacks = std::exchange(_cb, {});
    mLoadOperation = nullptr;
    callbacks(AssetBundlePath);
}

void AssetBundleLoadAllRequest::OnLoadFailed() {
    const auto callbacks = std::exchange(_cb, {});
    mLoadOperation = nullptr;
    callbacks("Error");
}

void AssetBundleLoadAllRequest::Dispose() {
    _cb.Clear();
    mLoadOperation = nullptr;
    GiveBack(_AssetBundleLoadRequestPool, *this);
}

} // namespace ZqFrame
