/*
 * Carries a load from its names and type to the callbacks that wait for it. The base class stores
 * what to load, starts the operation and wraps callbacks that want a type other than the requested
 * one; `TSAssetLoadRequestTyped` keeps the callbacks, puts the result into its handle and then
 * runs them. The handle is held weakly, so a load may end after its handle is gone, and then the
 * outcome methods run no callbacks. `Dispose` comes last and gives up the bundle's dependencies
 * after a success.
 */
#include "assets/requests/asset_load_request.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "assets/handles/loaded_asset.h"
#include "core/log/diagnostic.h"
#include "lua/lua_exception.h"
#include "runtime/format.h"
#include "scene/scene_object.h"

namespace ZqFrame {
namespace {

using Engine::Ref;

constexpr std::string_view NoObjectCallbacks = "current asset load not support object callback";

// Tries the cheapest answer first: none or a fitting asset passes through unchanged. A callback
// wanting a component of a loaded template gets it from the template; one wanting the
// `SceneObject` of a loaded component gets the object it sits on. What is neither, such as a
// texture wanted as a sprite, throws.
Ref<Engine::EngineObject> Convert(const Ref<Engine::EngineObject>& asset, const Engine::Type& wanted) {
    if (!asset || asset->GetType().IsA(wanted)) {
        return asset;
    }
    if (const auto root = asset.As<Engine::SceneObject>()) {
        return root->GetComponent(wanted);
    }
    if (const auto component = asset.As<Engine::Component>()) {
        if (&wanted == &Engine::TypeOf<Engine::SceneObject>()) {
            return Ref<Engine::EngineObject>(&component->sceneObject());
        }
        return component->GetComponent(wanted);
    }
    throw Engine::InvalidCastError("AssetLoad Callback type mismatch");
}

} // namespace

// Only the type's address is kept, so the type must outlive the request.
void AssetLoadRequest::SetUp(std::string bundleName, std::string assetName, const Engine::Type& type) {
    AssetBundlePath = std::move(bundleName);
    AssetName = std::move(assetName);
    AssetType = &type;
}

// The wrapper keeps the original target, so `DoDoneAction` can still skip it once that target is
// destroyed. `wanted` is captured by reference and must outlive the callback.
AssetLoadCallback AssetLoadRequest::Converting(const AssetLoadCallback& callback,
                                               const Engine::Type& wanted) {
    if (!callback) {
        return {};
    }
    return AssetLoadCallback(callback.Target(),
                             [callback, &wanted](Ref<Engine::EngineObject> asset, std::string path) {
                                 callback(Convert(asset, wanted), std::move(path));
                             });
}

AssetLoadCallback AssetLoadRequest::AddCallback(const AssetLoadCallback& callback,
                                                const Engine::Type& wanted) {
    if (!callback) {
        return {};
    }
    // Types are compared by address; an equal one needs no wrapper. Otherwise a new callback is
    // attached, and the returned one is what `RemoveObjectCallback` needs.
    return AddObjectCallback(&wanted == AssetType ? callback : Converting(callback, wanted));
}

AssetLoadCallback AssetLoadRequest::AddObjectCallback(const AssetLoadCallback& /*callback*/) {
    throw Engine::InvalidOperationError(std::string(NoObjectCallbacks));
}

void AssetLoadRequest::RemoveObjectCallback(const AssetLoadCallback& /*callback*/) {
    throw Engine::InvalidOperationError(std::string(NoObjectCallbacks));
}

Ref<AssetBundleLoadOperation> AssetLoadRequest::RequestLoad() {
    return AssetBundleManager::LoadAssetAsync(AssetBundlePath, AssetName, *AssetType);
}

void TSAssetLoadRequestTyped::SetUp(std::string bundleName, std::string assetName, const Engine::Type& type,
                                    const AssetLoadCallback& callback, const Ref<LoadedAsset>& handle) {
    AssetLoadRequest::SetUp(std::move(bundleName), std::move(assetName), type);
    _asset = handle;
    if (handle) {
        handle->LoadRequest = this;
    }
    // Callbacks left from an earlier use must not receive this load's asset.
    m_cb.Clear();
    if (callback) {
        m_cb.Add(callback);
    }
}

void TSAssetLoadRequestTyped::UnloadAssetbundle() {
    AssetBundleManager::UnloadAssetBundleSelfOnly(AssetBundlePath);
}

void TSAssetLoadRequestTyped::OnLoadSuccessful() {
    _isDone = true;
    Ref<Engine::EngineObject> asset;
    if (const auto operation = mLoadOperation.As<AssetBundleLoadAssetOperation>()) {
        asset = operation->GetAsset(*AssetType);
    }
    // When the operation gives no asset, it is loaded straight from the bundle. This has to come
    // before `UnloadAssetbundle`, while the bundle can still be looked up.
    if (!asset) {
        std::string error;
        const auto loaded = AssetBundleManager::GetLoadedAssetBundle(AssetBundlePath, error);
        if (loaded && loaded->m_AssetBundle) {
            asset = loaded->m_AssetBundle->LoadAsset(AssetName, *AssetType);
        } else {
            Diagnostic::Warn(Engine::Format("Asset load successful {0} ,but asset null...", AssetBundlePath),
                             true);
        }
    }
    UnloadAssetbundle();
    if (const Ref<LoadedAsset> handle = _asset.Lock()) {
        // The handle is filled first because `DoDoneAction` reads the asset back from it.
        handle->SetAsset(asset);
        DoDoneAction();
        // Keeping the finished operation marks the load as successful, which `Dispose` uses to
        // decide whether to unload the dependencies.
        mLoadedOperation = std::move(mLoadOperation);
        mLoadOperation = nullptr;
    }
}

void TSAssetLoadRequestTyped::OnLoadFailed() {
    _isDone = true;
    if (const Ref<LoadedAsset> handle = _asset.Lock()) {
        handle->SetAsset(nullptr);
        DoDoneAction();
        Diagnostic::Warn(Engine::Format(" asset load failed {0} ", AssetBundlePath), true);
        mLoadOperation = nullptr;
    }
}

// Moving the list out makes each callback run once; those attached meanwhile go into the fresh
// `m_cb`.
void TSAssetLoadRequestTyped::DoDoneAction() {
    if (!m_cb) {
        return;
    }
    const auto callbacks = std::exchange(m_cb, {});
    const Ref<LoadedAsset> handle = _asset.Lock();
    const Ref<Engine::EngineObject> asset = handle ? handle->GetAsset(*AssetType) : nullptr;
    callbacks.ForEach([&](const AssetLoadCallback& callback) {
        if (callback.IsTargetDestroyed()) {
            return;
        }
        // Caught per callback, so a type mismatch thrown by `Convert` or a failing callback
        // doesn't keep the later ones from running.
        try {
            callback(asset, AssetBundlePath);
        } catch (const std::exception& exception) {
            Engine::LuaException::Show(exception);
            const Engine::ExceptionInfo info(exception);
            Diagnostic::Error(
                "asset load callback exception:" + info.Message() + " stack:" + info.StackTrace(), true);
        }
    });
}

void TSAssetLoadRequestTyped::Dispose() {
    m_cb.Clear();
    _isDone = false;
    // Clearing the operation keeps a second `Dispose` from unloading the dependencies again.
    if (mLoadedOperation) {
        mLoadedOperation = nullptr;
        AssetBundleManager::UnloadAssetbundleDependencies(AssetBundlePath);
    }
}

} // namespace ZqFrame
