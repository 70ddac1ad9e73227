#pragma once

#include "core/services/service_behaviour.h"

namespace ZqFrame {

/// The start-up that reads the asset manifests and the bundle manifests, and the loading of scenes from
/// bundles.
class ZQ_CLASS BaseLoader : public ServiceBehaviour {
public:
    /// "/AssetBundles/".
    ZQ_PROPERTY static std::string kAssetBundlesPath();

    Engine::Steps InitializeAssetService();
    /// "Android" here, as on the phone.
    static std::string GetPlatformFolderForAssetBundles();
    /// The package's streaming address, as the phone has it.
    static std::string GetRelativePath();
    Engine::Steps LoadLevel(std::string assetBundleName, std::string levelName, bool isAdditive,
                            bool isAsync);
    /// Loads a template and makes a copy of it, with log lines; for trying bundles out.
    Engine::Steps Load(std::string assetBundleName, std::string assetName);

protected:
    virtual Engine::Steps PrapareLevelload();
};

} // namespace ZqFrame
