#include "core/config/zq_frame_config.h"

#include "core/config/build.h"
#include "core/log/diagnostic.h"
#include "core/log/log.h"
#include "host/application.h"
#include "host/key_value_store.h"

#include <filesystem>

namespace ZqFrame {
Engine::Ref<ZqFrameConfig> ZqFrameConfig::Instance() {
    return ConfigBindings<ZqFrameConfig>::Instance([] { return bindConfig(Priority5()); });
}

void ZqFrameConfig::SetInstance(Engine::Ref<ZqFrameConfig> config) {
    ConfigBindings<ZqFrameConfig>::SetInstance(std::move(config));
}

Engine::Ref<ZqFrameConfig> ZqFrameConfig::bindConfig(PriorityBase) {
    return Engine::New<ZqFrameConfig>();
}

std::string ZqFrameConfig::GetPath(const std::string& defaut, const std::string& pathKey) {
    using Engine::KeyValueStore;
    try {
        if (KeyValueStore::HasKey(pathKey)) {
            return KeyValueStore::GetString(pathKey);
        }
        KeyValueStore::SetString(pathKey, defaut);
        KeyValueStore::Save();
    } catch (const std::exception& exception) {
        Diagnostic::Error(exception.what(), true);
    }
    return defaut;
}

std::string ZqFrameConfig::AppStoragePath() {
    std::string failedPath;
    std::string reason;
    {
        const std::lock_guard lock(_storageLock);
        if (!_AppStoragePath.empty()) {
            return _AppStoragePath;
        }
        std::string path = Engine::Application::PersistentDataPath() + "/" + AppName();
        if (Build::mode() != BuildMode::Release && !Build::BuildName().empty()) {
            path += "_" + Build::BuildName();
        }
        path += "/";
        std::error_code failure;
        std::filesystem::create_directories(path, failure);
        if (!failure && std::filesystem::is_directory(path)) {
            return _AppStoragePath = path;
        }
        // The fallback is settled before the failure is logged, since the log asks for this folder.
        _AppStoragePath = Engine::Application::TemporaryCachePath() + "/";
        std::error_code ignored;
        std::filesystem::create_directories(_AppStoragePath, ignored);
        failedPath = path;
        reason = failure ? failure.message() : "a file is in the way";
    }
    Log::Error("GetAppStoragePathInternal 创建目录失败：" + failedPath);
    Diagnostic::Level_Error("创建目录失败：{0}", {failedPath});
    Diagnostic::Error(Engine::IoError("Cannot create the folder " + failedPath + ": " + reason), true);
    const std::lock_guard lock(_storageLock);
    return _AppStoragePath;
}

std::string ZqFrameConfig::LogFilePath() {
    return Engine::Application::PersistentDataPath() + "/ZqFrame_Logs/";
}

std::string ZqFrameConfig::EditorAssetBundleFileRelativePath() const {
    std::string folder = std::filesystem::current_path().string();
    std::ranges::replace(folder, '\\', '/');
    return folder;
}

} // namespace ZqFrame
