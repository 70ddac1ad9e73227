/*
 * Builds the storage paths by plain joining, each on the one before: storage, asset root, then the
 * assembly folder or a file. The folder and file names come from one shared instance, which is
 * cached with the storage path under a mutex. No separator is added between the parts, so the
 * folder names must bring their own trailing "/".
 */
#include "core/config/game_environment.h"

#include "bundle/resources.h"
#include "core/config/zq_frame_config.h"
#include "host/application.h"

#include <filesystem>
#include <mutex>

namespace ZqPlugins {
namespace {

struct Paths {
    std::mutex lock;
    Engine::Ref<GameEnvironment> instance;
    std::string storagePath;
};

Paths& Cached() {
    static Paths paths;
    return paths;
}

/// The folder, made when it is missing.
std::string EnsuredFolder(const std::string& folder) {
    std::error_code ignored;
    // The error-code overload reports a failure without throwing, and a folder that already exists
    // is no error. The path is returned either way.
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

} // namespace

Engine::Ref<GameEnvironment> GameEnvironment::Instance() {
    Paths& paths = Cached();
    const std::lock_guard lock(paths.lock);
    if (!paths.instance) {
        paths.instance = Engine::Resources::Load<GameEnvironment>("GameEnvironment");
    }
    // Defaults stand in when no asset loads, so callers use the result without a null test. They
    // are cached too, and the load is not tried again.
    if (!paths.instance) {
        paths.instance = Engine::New<GameEnvironment>();
    }
    return paths.instance;
}

std::string GameEnvironment::StoragePath() {
    Paths& paths = Cached();
    {
        const std::lock_guard lock(paths.lock);
        if (!paths.storagePath.empty()) {
            return paths.storagePath;
        }
    }
    // Asked for with the mutex released, because it is not recursive and a configuration that
    // called back into this class would deadlock. Two threads may both get here at first; the
    // later assignment stands.
    const std::string storage = ZqFrame::ZqFrameConfig::Instance()->AppStoragePath();
    const std::lock_guard lock(paths.lock);
    return paths.storagePath = storage;
}

std::string GameEnvironment::AssetRootPath() {
    const std::string root = StoragePath() + Instance()->assetRootFolder;
    return EnsuredFolder(root);
}

std::string GameEnvironment::AssetConfigPath() {
    return AssetRootPath() + Instance()->assetConfigFile;
}

std::string GameEnvironment::AssemblyFolder() {
    return EnsuredFolder(AssetRootPath() + Instance()->assemblyFolder);
}

std::string GameEnvironment::AssemblyPath() {
    return AssemblyFolder() + Instance()->assemblyFile;
}

std::string GameEnvironment::PlatformFolder() {
    return Engine::Application::Platform() == Engine::RuntimePlatform::IOS ? "iOS" : "Android";
}

std::string GameEnvironment::GetPathFromExternalOrInternal(const std::string& fileName) {
    const std::string external = StoragePath() + "Assets" + fileName;
    // With storage at "/data/", the name "/a.txt" is looked for as "/data/Assets/a.txt". A folder
    // of that name does not count.
    if (std::filesystem::is_regular_file(external)) {
        return "file://" + external;
    }
    return Engine::Application::StreamingAssetsPath() + fileName;
}

} // namespace ZqPlugins
