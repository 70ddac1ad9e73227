#include "net/startup/assembly_loader.h"

#include "core/config/game_environment.h"
#include "host/application.h"
#include "net/startup/asset_bundle_loader.h"
#include "net/startup/asset_checker.h"
#include "runtime/console.h"
#include "scene/scene_object.h"

#include <filesystem>

namespace ZqPlugins {

bool AssemblyLoader::CheckAssemblyStoragePath(std::string& path) {
    path = GameEnvironment::AssemblyPath();
    return std::filesystem::is_regular_file(path);
}

std::string AssemblyLoader::GetRelativePath() {
    // The player counts as a mobile platform, where the location is a URL already.
    return Engine::Application::StreamingAssetsPath();
}

void AssemblyLoader::OnFirstFrame() {
    StartRoutine(Start());
}

void AssemblyLoader::Fail(std::string error) {
    _assemblyError = std::move(error);
    if (AssemblyLoadedCb) {
        AssemblyLoadedCb(nullptr);
    }
}

Engine::Steps AssemblyLoader::WaitAssetCheck() {
    const Engine::Ref<AssetChecker> checker = sceneObject().AddComponent<AssetChecker>();
    while (!checker->Complete()) {
        co_yield Engine::NextFrame;
        Engine::Console::LogError(" wait for asset check complete... ");
    }
}

Engine::Steps AssemblyLoader::Start() {
    co_yield WaitAssetCheck();
    std::string path;
    if (!CheckAssemblyStoragePath(path)) {
        Fail("Assembly file not exist");
        co_return;
    }
    const Engine::Ref<AssetBundleLoader> loader = sceneObject().AddComponent<AssetBundleLoader>();
    const Engine::Ref<AssetBundleLoadState> state = loader->LoadAssetBundleAsync("file://" + path);
    const Engine::Weak<AssemblyLoader> self(this);
    state->OnLoadedCB = [self](std::optional<Engine::Bytes> bytes, std::string error) {
        if (const Engine::Ref<AssemblyLoader> assembly = self.Lock()) {
            assembly->OnLoadAssemblyData(bytes, error);
        }
    };
}

void AssemblyLoader::OnLoadAssemblyData(const std::optional<Engine::Bytes>& bytes, const std::string& error) {
    if (!error.empty()) {
        Fail(error);
        return;
    }
    LoadAssembly(bytes.value_or(Engine::Bytes()));
}

bool AssemblyLoader::LoadAssembly(const Engine::Bytes&) {
    const std::string error = " load game  assembly failed...";
    Fail(error);
    Engine::Console::LogError(error);
    return false;
}

} // namespace ZqPlugins
