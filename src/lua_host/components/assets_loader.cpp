/*
 * Loads assets and bundles through the asset service and keeps two records of them. `_assets`
 * lists what `WaitForComplete` has to wait for, while the release list holds the retained handles.
 * A handle from `LoadAsset` enters both; bundle requests and objects given to `AddLoadedAsset`
 * enter only `_assets`. Letting go therefore has to treat the two records separately.
 */
#include "lua_host/components/assets_loader.h"

#include "assets/requests/asset_load_request.h"
#include "assets/service/i_asset_service.h"
#include "bundle/asset.h"
#include "core/log/log.h"
#include "core/services/services.h"
#include "render/mesh.h"
#include "render/shader.h"
#include "render/sprite.h"
#include "render/texture_2d.h"
#include "scene/scene_object.h"

#include <algorithm>

namespace ZqLua {

using namespace Engine;
using ZqFrame::ExtendReleaseList;
using ZqFrame::IAssetService;
using ZqFrame::LoadedAsset;

namespace {

bool IsLoadable(const Type& type) {
    const Type* kinds[] = {&TypeOf<SceneObject>(), &TypeOf<Mesh>(),      &TypeOf<Shader>(),
                           &TypeOf<Sprite>(),      &TypeOf<Texture2D>(), &TypeOf<TextAsset>(),
                           &TypeOf<EngineObject>()};
    // Compares addresses of type objects, so only the listed types themselves pass; a type derived
    // from one of them is refused.
    return std::ranges::find(kinds, &type) != std::end(kinds);
}

Ref<IAssetService> Service() {
    const Ref<IAssetService> service = ZqFrame::Services::GetService<IAssetService>();
    if (!service) {
        throw InvalidOperationError("The asset service is not running.");
    }
    return service;
}

} // namespace

Ref<LoadedAsset> AssetsLoader::LoadAsset(const Type& type, const std::string& assetPath,
                                         const ZqFrame::AssetLoadCallback& cb) {
    if (!IsLoadable(type)) {
        throw InvalidOperationError("AssetsLoader cannot load assets of " + type.FullName() + ".");
    }
    // The first bar splits the address: "ui/main|icon" gives bundle "ui/main" and asset "icon",
    // and "a|b|c" gives "a" and "b|c".
    const std::size_t bar = assetPath.find('|');
    if (bar == std::string::npos) {
        ZqFrame::Log::Error("AssetsLoader: not an asset address: " + assetPath);
        return nullptr;
    }
    const Ref<LoadedAsset> handle =
        Service()->LoadAsset(assetPath.substr(0, bar), assetPath.substr(bar + 1), type, cb, true);
    if (!handle) {
        return nullptr;
    }
    ExtendReleaseList::addToReleaseListAndRetain(Ref<ZqFrame::IReleaseList>(this), handle);
    _assets.emplace_back(handle);
    return handle;
}

Ref<ZqFrame::AssetBundleLoadRequest> AssetsLoader::LoadBundle(const std::string& bundlePath,
                                                              const ZqFrame::AssetBundleLoadCallback& cb) {
    const Ref<ZqFrame::AssetBundleLoadRequest> request = Service()->LoadAssetBundle(bundlePath, cb);
    // Only tracked, so that waiting covers it; unlike an asset handle it is not put on the release
    // list.
    if (request) {
        _assets.emplace_back(request);
    }
    return request;
}

void AssetsLoader::AddLoadedAsset(const Ref<Object>& asset) {
    if (asset) {
        _assets.push_back(asset);
    }
}

bool AssetsLoader::IsObjectLoaded(const Ref<Object>& asset) const {
    if (const Ref<LoadedAsset> handle = asset.As<LoadedAsset>()) {
        // An asset revived from the cache is loaded at once, but its callback runs later in the frame.
        const auto typed = handle->LoadRequest.As<ZqFrame::TSAssetLoadRequestTyped>();
        const bool isDelivered = !typed || typed->CallbackCount() == 0;
        // A handle without a request counts as finished, and so does one whose request is done
        // although the handle is not loaded. Otherwise `WaitForComplete` would go on waiting for
        // it.
        return isDelivered && (handle->IsLoaded() || !handle->LoadRequest || handle->LoadRequest->Done());
    }
    if (const Ref<ZqFrame::AssetBundleLoadRequest> request = asset.As<ZqFrame::AssetBundleLoadRequest>()) {
        return request->Done();
    }
    // `AddLoadedAsset` accepts any object that is not null, so an unsupported kind is refused only
    // here, when something asks whether it is loaded.
    throw InvalidOperationError("not supported asset:" + (asset ? asset->ToString() : std::string()));
}

Steps AssetsLoader::WaitForComplete(Action callback) {
    // The list is read anew each frame, so loads added during the wait are waited for as well.
    // With nothing pending, an empty list included, the callback runs without a yield.
    while (
        std::ranges::any_of(_assets, [this](const Ref<Object>& asset) { return !IsObjectLoaded(asset); })) {
        co_yield NextFrame;
    }
    callback.CallIfSet();
}

bool AssetsLoader::Holds(const Ref<LoadedAsset>& asset) const {
    // The release list is optional; while there is none, nothing is held.
    const std::optional<ZqFrame::ReleaseList>& list = AutoReleaseList();
    return list && std::ranges::find(*list, Ref<ZqFrame::IRefDisposable>(asset)) != list->end();
}

void AssetsLoader::ClearReleaseList() {
    ExtendReleaseList::DisposeReleaseList(Ref<ZqFrame::IReleaseList>(this));
    _assets.clear();
}

void AssetsLoader::ReleaseAsset(const Ref<LoadedAsset>& asset) {
    if (!asset) {
        return;
    }
    // Tracking ends whether or not the handle is held. The check that follows keeps a handle known
    // only through `AddLoadedAsset` from losing a reference that this loader never took.
    std::erase(_assets, Ref<Object>(asset));
    if (!Holds(asset)) {
        return;
    }
    // Taken off the list before the release, so that disposing the list later does not release the
    // same reference again.
    ExtendReleaseList::removeFromReleaseList(Ref<ZqFrame::IReleaseList>(this), asset);
    ZqFrame::ExtendRefCount::Release(*asset);
}

void AssetsLoader::OnTeardown() {
    _assets.clear();
    ZqBehaviour::OnTeardown();
}

} // namespace ZqLua
