/*
 * Asset start-up builds the addresses first and then waits, one stage at a time, for the asset
 * database, the bundle manager and the external manifest. Both later stages take the same platform
 * name that ends the addresses. Scene and template loads are separate routines that hand their
 * work to the bundle manager and resume once it is done.
 */
#include "assets/service/base_loader.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "assets/operations/asset_bundle_load_operation.h"
#include "core/config/game_environment.h"
#include "core/config/zq_frame_config.h"
#include "core/log/log.h"
#include "host/application.h"
#include "scene/scene_object.h"
#include "scene/time.h"

namespace ZqFrame {

// Built on the first call and kept, so a later change of the configured folder name has no effect
// here.
std::string BaseLoader::kAssetBundlesPath() {
    static const std::string path = "/" + ZqFrameConfig::Instance()->AssetBundlesFolder() + "/";
    return path;
}

std::string BaseLoader::GetPlatformFolderForAssetBundles() {
    return ZqPlugins::GameEnvironment::PlatformFolder();
}

std::string BaseLoader::GetRelativePath() {
    return Engine::Application::StreamingAssetsPath();
}

Engine::Steps BaseLoader::InitializeAssetService() {
    Log::Info("BaseLoader InitializeAssetService Start");
    Engine::EngineObject::DontDestroyOnLoad(Engine::Ref<Engine::EngineObject>(&sceneObject()));
    const std::string platform = GetPlatformFolderForAssetBundles();
    // With a streaming address of "jar/assets", the base becomes
    // "jar/assets/AssetBundles/Android/". It must be set before the manifest path below is read
    // back from it.
    AssetBundleManager::SetBaseDownloadingURL(GetRelativePath() + kAssetBundlesPath() + platform + "/");
    AssetBundleFileLoader::AssetbundleFilesRootPath =
        AssetBundleFileLoader::GetFilesRelativePath() + kAssetBundlesPath() + platform + "/";

    const std::string manifest = AssetBundleManager::BaseDownloadingURL() + "AssetDatabase.manifest";
    Log::Info("BaseLoader InitAssetDatabase:" + manifest);
    co_yield AssetBundleManager::InitAssetDatabase(manifest);

    Log::Info("BaseLoader Initialize:" + platform);
    // No operation means there is nothing to wait for, and start-up goes on to the next stage.
    if (const auto operation = AssetBundleManager::Initialize(platform)) {
        co_yield Engine::Steps(operation);
    }
    Log::Info("BaseLoader LoadManifestExternal:" + platform);
    if (const auto operation = AssetBundleManager::LoadManifestExternal(platform)) {
        co_yield Engine::Steps(operation);
    }
    Log::Info("BaseLoader InitializeAssetService Complete");
}

Engine::Steps BaseLoader::PrapareLevelload() {
    co_return;
}

// The strings are taken by value because the routine outlives the call and reads them after each
// wait.
Engine::Steps BaseLoader::LoadLevel(std::string assetBundleName, std::string levelName, bool isAdditive,
                                    bool isAsync) {
    Log::Info("Start to load scene " + levelName);
    co_yield PrapareLevelload();
    if (isAsync) {
        const auto operation = AssetBundleManager::LoadLevelAsync(assetBundleName, levelName, isAdditive);
        // Without an operation the routine ends here, so neither the unload nor the finish line is
        // reached.
        if (!operation) {
            co_return;
        }
        co_yield Engine::Steps(operation);
    } else {
        co_yield AssetBundleManager::LoadLevelSync(assetBundleName, levelName, isAdditive);
    }
    // Both modes come here only after their load step has ended, so the bundle is given back once
    // per load.
    AssetBundleManager::UnloadAssetBundle(assetBundleName);
    Log::Info("Finish loading scene " + levelName);
}

Engine::Steps BaseLoader::Load(std::string assetBundleName, std::string assetName) {
    Log::Info("Start to load " + assetName + " at frame " + std::to_string(Engine::Time::FrameCount()));
    const auto operation =
        AssetBundleManager::LoadAssetAsync(assetBundleName, assetName, Engine::TypeOf<Engine::SceneObject>());
    co_yield Engine::Steps(operation);
    // The asset is asked for only after the wait above, when the operation has run its course.
    const auto prefab = operation->GetAsset<Engine::SceneObject>();
    Log::Info(assetName + (prefab ? " is" : " isn't") + " loaded successfully at frame " +
              std::to_string(Engine::Time::FrameCount()));
    if (prefab) {
        Engine::EngineObject::Instantiate(*prefab);
    }
}

} // namespace ZqFrame
