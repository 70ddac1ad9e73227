#pragma once

#include "assets/service/asset_service.h"
#include "support/engine_test.h"

namespace Testing {

/// The frame loop with a packed package and the asset service started on it, as at start-up.
class AssetTest : public EngineTest {
protected:
    /// Starts the service and waits until it has read its manifests.
    Engine::Ref<ZqFrame::AssetService> StartService();

    /// Packs content into a folder of its own, as a hot update would bring it.
    std::filesystem::path PackDownload(const Files& content, int resourceVersion);

    /// Puts the downloaded manifest and the named bundles of a packed download into the asset root.
    void InstallDownload(const std::filesystem::path& download, const std::vector<std::string>& bundles);

    /// Where the downloaded bundles lie.
    std::filesystem::path ExternalBundle(const std::string& name) const;

    /// Loads one asset and runs frames until its callback came.
    Engine::Ref<Engine::EngineObject> Load(const std::string& bundle, const std::string& asset,
                                           const Engine::Type& type = Engine::TypeOf<Engine::EngineObject>());

    Engine::Ref<ZqFrame::AssetService> service;
    ScratchFolder downloads;
};

} // namespace Testing
