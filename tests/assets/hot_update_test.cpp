/*
 * Packs a small game at resource version 300010, puts a downloaded update next to it and checks
 * which copy of a bundle is then read. A download has to be in place before StartService, which
 * settles the resource version and deletes a download that does not fit. After that, loads go
 * through AssetBundleManager, whose location query picks the external or the packaged file.
 * Failures are kept by bundle name until a later good read.
 */
#include "assets/asset_test.h"
#include "assets/bundles/asset_bundle_manager.h"
#include "assets/database/zq_asset_database.h"
#include "core/config/game_environment.h"
#include "core/log/diagnostic.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;

// The two sets differ in the ui text alone, so ui is the changed bundle and rules the unchanged
// one wherever Updated is packed against Shipped.
const Files Shipped = {{"bundles/ui/Title.txt", "Welcome"}, {"bundles/rules/Dice.txt", "three dice"}};
const Files Updated = {{"bundles/ui/Title.txt", "Welcome back"}, {"bundles/rules/Dice.txt", "three dice"}};

std::string TextOf(const Ref<EngineObject>& asset) {
    const auto text = asset.As<TextAsset>();
    return text ? std::string(text->Text()) : "<none>";
}

class HotUpdateTest : public AssetTest {
protected:
    // Runs before each test body, so a test may install its download at once and need not pack the
    // base game itself.
    HotUpdateTest() { Pack(Shipped, {}, 300010); }
};

TEST_F(HotUpdateTest, ChangedBundlesComeFromTheDownloadAndUnchangedOnesFromThePackage) {
    InstallDownload(PackDownload(Updated, 300011), {"ui"});
    // Were the unchanged bundle read from the download folder, this file would fail its CRC.
    WriteFile(ExternalBundle("rules"), "not a bundle");
    StartService();
    EXPECT_EQ(ZqAssetDatabase::Instance().ResourceVersion(), 300011);

    EXPECT_EQ(TextOf(Load("ui", "Title")), "Welcome back");
    EXPECT_EQ(TextOf(Load("rules", "Dice")), "three dice");
    BundleLocation location = BundleLocation::Auto;
    EXPECT_EQ(AssetBundleManager::GetAssetBundleUrl("ui", location), ExternalBundle("ui").string());
    EXPECT_EQ(location, BundleLocation::External);
    // The variable enters this call still holding External from the query before, and must come
    // out as Internal: the answer depends on the bundle, not on what was passed in.
    AssetBundleManager::GetAssetBundleUrl("rules", location);
    EXPECT_EQ(location, BundleLocation::Internal);
}

TEST_F(HotUpdateTest, ADownloadOfAnotherBaseVersionIsDeleted) {
    // The first test shows 300011 accepted over the packaged 300010. With 400000 the version stays
    // at 300010, and both the downloaded config and the bundle folder are gone after the start.
    InstallDownload(PackDownload(Updated, 400000), {"ui"});
    StartService();
    EXPECT_EQ(ZqAssetDatabase::Instance().ResourceVersion(), 300010);
    EXPECT_FALSE(std::filesystem::exists(ZqPlugins::GameEnvironment::AssetConfigPath()));
    EXPECT_FALSE(std::filesystem::exists(AssetBundleManager::EXTERNAL_FOLDER()));
    EXPECT_EQ(TextOf(Load("ui", "Title")), "Welcome");
}

TEST_F(HotUpdateTest, OneFlippedByteFailsTheLoad) {
    InstallDownload(PackDownload(Updated, 300011), {"ui"});
    std::string bytes = ReadFile(ExternalBundle("ui"));
    // Flips the lowest bit of the middle byte, 0x41 becoming 0x40 for instance, and leaves the
    // file's length as it was. The same XOR further down restores the exact bytes.
    bytes[bytes.size() / 2] ^= 0x01;
    WriteFile(ExternalBundle("ui"), bytes);
    StartService();

    EXPECT_EQ(Load("ui", "Title"), nullptr);
    EXPECT_TRUE(AssetBundleManager::HasError("ui"));
    EXPECT_FALSE(AssetBundleManager::LoadAssetBundleSync("ui")) << "A synchronous read checks the CRC too.";
    EXPECT_THAT(TakeErrors(), testing::Each(HasSubstr("ui")));

    // A good file, read anew, is not hidden by the old failure.
    bytes[bytes.size() / 2] ^= 0x01;
    WriteFile(ExternalBundle("ui"), bytes);
    EXPECT_EQ(TextOf(Load("ui", "Title")), "Welcome back");
    EXPECT_FALSE(AssetBundleManager::HasError("ui"));
}

TEST_F(HotUpdateTest, AMissingDownloadedFileIsReportedAndThePackagedCopyServes) {
    // With no bundle named, the update's version is installed but its ui file is not, so the load
    // has to fall back to the package.
    InstallDownload(PackDownload(Updated, 300011), {});
    std::vector<std::string> missing;
    // A listener that fails holds up neither the others nor the load.
    const Delegate<void(std::string)> failing = [](std::string) { throw InvalidOperationError("listener"); };
    const Delegate<void(std::string)> listener = [&](std::string name) { missing.push_back(name); };
    // The failing listener is added first, so if its exception ended the round, the second would
    // hear nothing and the list would stay empty.
    AssetBundleManager::NotifyMissingBundle += failing;
    AssetBundleManager::NotifyMissingBundle += listener;
    StartService();

    // Notices raised while the service starts are left out by taking the count here and emptying
    // the list, so the three below belong to this one load.
    const int timesBefore = AssetBundleManager::BundleMissingTimes();
    missing.clear();
    EXPECT_EQ(TextOf(Load("ui", "Title")), "Welcome");
    EXPECT_THAT(missing, ElementsAre("ui", "ui", "ui")) << "each time its location is asked";
    EXPECT_EQ(AssetBundleManager::BundleMissingTimes() - timesBefore, 3);
    EXPECT_FALSE(AssetBundleManager::IsLoading("ui"));
    EXPECT_THAT(
        ReadFile(Diagnostic::CurrentFilePath()),
        HasSubstr("AssetBundleManager missing: ui NotifyMissingBundle:" + failing.GetCallable()->ToString() +
                  ", " + listener.GetCallable()->ToString() + "\n"));
    // The event is static and the listener holds a reference to the local list, so both must be
    // taken off before the test returns.
    AssetBundleManager::NotifyMissingBundle -= listener;
    AssetBundleManager::NotifyMissingBundle -= failing;
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("listener")));
}

TEST_F(HotUpdateTest, ACloudCopyThatArrivesWhileAReadFailsServesTheNextRead) {
    // Packs the gift bundle without installing it. The service therefore starts with gift neither
    // in the package nor in the download folder.
    const std::filesystem::path download =
        PackDownload({{"bundles/gift/Card.txt", "from the cloud"}}, 300011);
    StartService();
    // Only starts the load. The files below are written before any further frame is run by the
    // test, while this read is still under way.
    AssetBundleManager::LoadAssetBundle("gift");
    // The folder lands while the packaged read is failing, so the retry's location query attaches it.
    const std::filesystem::path folder =
        AdditionalBundles::CombinePath(ZqAssetDatabase::GetCloudAssetBundleRootPath(), "gift");
    WriteFile(folder / "gift", ReadFile(download / "assets/AssetBundles/Android/gift"));
    WriteFile(folder / "AssetDatabase.manifest", "v=1\n\ngift|0|" + std::string(32, '0') + "\nCard,1\n");
    // Waits for the first load to end, whatever its result, so that the next Load is a new
    // request.
    ASSERT_TRUE(RunUntil([] { return !AssetBundleManager::IsLoading("gift"); }));

    EXPECT_EQ(TextOf(Load("gift", "Card")), "from the cloud");
    TakeErrors();
}

TEST_F(HotUpdateTest, TheSynchronousLoadReadsPackagedBundlesAndClearsAnOldError) {
    StartService();
    EXPECT_TRUE(AssetBundleManager::LoadAssetBundleSync("rules"));
    std::string error;
    const auto loaded = AssetBundleManager::GetLoadedAssetBundle("rules", error);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->m_AssetBundle);
    // The bundle was opened by the synchronous load above, so the handle already carries its asset
    // and no frame has to run.
    EXPECT_EQ(TextOf(service->LoadTextAssetSync("rules", "Dice")->Asset()), "three dice");

    EXPECT_FALSE(AssetBundleManager::LoadAssetBundleSync("nowhere"));
    EXPECT_TRUE(AssetBundleManager::HasError("nowhere"));
    // A failed load leaves an error under the bundle's name but no entry in the table of loaded
    // bundles.
    EXPECT_FALSE(AssetBundleManager::LoadedBundles().contains("nowhere"));
    TakeErrors();
}

} // namespace
} // namespace Testing
