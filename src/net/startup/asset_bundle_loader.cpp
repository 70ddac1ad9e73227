#include "net/startup/asset_bundle_loader.h"

#include "bundle/zip_archive.h"
#include "runtime/console.h"
#include "runtime/lifetime.h"
#include "web/web_request.h"

namespace ZqPlugins {

Engine::Ref<AssetBundleLoadState> AssetBundleLoader::LoadAssetBundleAsync(const std::string& url) {
    const Engine::Ref<AssetBundleLoadState> state = Engine::New<AssetBundleLoadState>();
    StartRoutine(LoadAsync(state, url));
    return state;
}

Engine::Steps AssetBundleLoader::LoadAsync(Engine::Ref<AssetBundleLoadState> state, std::string url) {
    co_yield Engine::NextFrame;
    const Engine::Ref<Engine::WebRequest> request = Engine::WebRequest::Get(url);
    // Also when the reader goes away mid-load: its transfer ends with it.
    const Engine::ScopeExit dispose([&request] { request->Dispose(); });
    co_yield request->SendWebRequest();
    if (!request->Error().empty()) {
        Engine::Console::LogError(" load assetbundle error: " + request->Error());
        state->SetLoadResult(nullptr, request->Error());
        if (state->OnLoadedCB) {
            state->OnLoadedCB(std::nullopt, request->Error());
        }
        co_return;
    }
    const Engine::Bytes bytes = request->DownloadedData();
    // A file that is no bundle at all, such as a code file, gives none without a word.
    const Engine::Ref<Engine::Bundle> bundle =
        Engine::ZipArchive::IsZip(bytes) ? Engine::Bundle::LoadFromMemory(bytes) : nullptr;
    state->SetLoadResult(bundle, {});
    if (state->OnLoadedCB) {
        state->OnLoadedCB(bytes, {});
    }
}

} // namespace ZqPlugins
