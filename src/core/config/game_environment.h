#pragma once

#include "bundle/asset.h"

#include <string>

namespace ZqPlugins {

/// The storage and asset-root folders. The built-in asset "GameEnvironment" may give other folder and file
/// names than the defaults.
class ZQ_CLASS GameEnvironment : public Engine::DataAsset {
public:
    std::string assetRootFolder = "Assets/";
    std::string assetConfigFile = "AssetDatabase.manifest";
    std::string assemblyFolder = "AssemblyFolder/";
    std::string assemblyFile = "AssemblyFile";

    ZQ_PROPERTY static Engine::Ref<GameEnvironment> Instance();
    /// The configuration's storage folder.
    ZQ_PROPERTY static std::string StoragePath();
    /// The folder of downloaded assets, made again whenever it is missing.
    ZQ_PROPERTY static std::string AssetRootPath();
    /// The downloaded asset manifest.
    ZQ_PROPERTY static std::string AssetConfigPath();
    ZQ_PROPERTY static std::string AssemblyFolder();
    ZQ_PROPERTY static std::string AssemblyPath();
    /// "Android" or "iOS".
    ZQ_PROPERTY static std::string PlatformFolder();

    /// "file://" and the downloaded copy of the file when there is one, else the packaged one's address.
    /// `fileName` starts with "/".
    static std::string GetPathFromExternalOrInternal(const std::string& fileName);
};

} // namespace ZqPlugins
