/*
 * Carries out the shared steps of the asset tests: starting the service, building a download,
 * installing parts of it and loading one asset to its end. StartService sets the service that Load
 * uses, so it has to run first. InstallDownload expects the folder that PackDownload returned.
 */
#include "assets/asset_test.h"

#include "core/config/game_environment.h"
#include "packer.h"

namespace Testing {

using namespace Engine;

Ref<ZqFrame::AssetService> AssetTest::StartService() {
    service = Spawn<ZqFrame::AssetService>("System");
    const RoutineHandle start = service->StartRoutine(service->Initialize());
    EXPECT_TRUE(RunUntil([&] { return start->IsDone(); }));
    return service;
}

std::filesystem::path AssetTest::PackDownload(const Files& content, int resourceVersion) {
    // Needed only until the package is written; the result lies under the downloads member and
    // outlasts this call.
    const ScratchFolder source;
    WriteFiles(source.Path(), content);
    const std::filesystem::path package = downloads / std::to_string(resourceVersion);
    Pack::WritePackage({{source.Path()}, package, resourceVersion});
    return package;
}

void AssetTest::InstallDownload(const std::filesystem::path& download,
                                const std::vector<std::string>& bundles) {
    const std::filesystem::path packaged = download / "assets/AssetBundles/Android";
    const std::string root = ZqPlugins::GameEnvironment::AssetRootPath();
    std::filesystem::copy_file(packaged / "AssetDatabase.manifest", root + "AssetDatabase.manifest",
                               std::filesystem::copy_options::overwrite_existing);
    for (const std::string& bundle : bundles) {
        // Bundle names may contain folders, as scene/attic does, and copy_file does not create
        // them. It throws when the download lacks the bundle.
        std::filesystem::create_directories(ExternalBundle(bundle).parent_path());
        std::filesystem::copy_file(packaged / bundle, ExternalBundle(bundle),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

std::filesystem::path AssetTest::ExternalBundle(const std::string& name) const {
    return ZqPlugins::GameEnvironment::AssetRootPath() + "AssetBundles/Android/" + name;
}

Ref<EngineObject> AssetTest::Load(const std::string& bundle, const std::string& asset, const Type& type) {
    // A separate flag is needed because a failed load also calls back, with a null asset.
    bool isCalled = false;
    Ref<EngineObject> loaded;
    service->LoadAsset(
        bundle, asset, type,
        [&](Ref<EngineObject> object, std::string) {
            loaded = object;
            isCalled = true;
        },
        false);
    EXPECT_TRUE(RunUntil([&] { return isCalled; })) << bundle << "|" << asset;
    return loaded;
}

} // namespace Testing
