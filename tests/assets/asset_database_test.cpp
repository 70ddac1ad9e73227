/*
 * Checks how bundle manifests are read, compared and combined, and how handles to loaded assets
 * are kept and dropped. ZqAssetDatabase is a single shared instance that tests fill from manifest
 * text or from files in a scratch folder; it then answers by bundle name and location. The later
 * tests turn to LoadedAssetContainer, whose handles may also enter a static cache of limited size
 * shared by all containers. Order matters there, because the earliest handles are given up first.
 */
#include "assets/bundles/asset_bundle_manager.h"
#include "assets/database/zq_asset_database.h"
#include "assets/handles/loaded_asset_container.h"
#include "audio/audio_clip.h"
#include "core/config/game_environment.h"
#include "core/log/diagnostic.h"
#include "render/texture_2d.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;

using AssetDatabaseTest = EngineTest;

const std::string Hash = "0123456789abcdef0123456789ABCDEF";

TEST_F(AssetDatabaseTest, ReadsAManifestUpToItsFirstBadLineAndAddsThePlatformEntry) {
    ZqAssetDatabase& database = ZqAssetDatabase::Instance();
    // The first line holds the version, and a blank line separates it from the bundles. A bundle
    // starts with name|CRC|hash, followed by its assets as name,size pairs between bars.
    database.Load("ResourceVersion=1200\n\nui|42|" + Hash + "\na,100|b,|c|d,1,2|Hero,7\nbad line\nlate|1|" +
                  Hash + "\n\n");
    EXPECT_EQ(database.ResourceVersion(), 1200);
    const auto ui = database.GetAssetbundleDesc("ui", BundleLocation::Internal);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->CRC, 42u);
    std::vector<std::pair<std::string, int>> assets;
    for (const ZqAssetDesc& asset : ui->Assets) {
        assets.emplace_back(asset.AssetName, asset.MemorySize);
    }
    // An empty size counts as 0, as for b. An entry with no comma, like c, or with one too many,
    // like d, is left out without ending the bundle.
    EXPECT_THAT(assets,
                ElementsAre(std::pair<std::string, int>{"a", 100}, std::pair<std::string, int>{"b", 0},
                            std::pair<std::string, int>{"Hero", 7}));
    // Reading stops at the bad line, so a well-formed bundle after it is not taken, while those
    // before it stay.
    EXPECT_FALSE(database.GetAssetbundleDesc("late", BundleLocation::Internal));
    EXPECT_EQ(database.GetAssetBundleCRC("Android", BundleLocation::Internal), 0u);
    // Asset names are found whatever their case, and the result keeps the spelling of the
    // manifest.
    EXPECT_EQ(database.GetAssetDesc("ui", "hero", BundleLocation::Internal)->AssetName, "Hero");

    // The version may also stand alone, without a key and an equals sign. A bundle name that
    // leaves the root counts as a bad line and ends the reading too, so the bundle after it is
    // missing as well.
    database.Load("1300\n\n../../escape|1|" + Hash + "\n\nafter|2|" + Hash + "\n\n");
    EXPECT_EQ(database.ResourceVersion(), 1300);
    EXPECT_FALSE(database.GetAssetbundleDesc("../../escape", BundleLocation::Internal));
    EXPECT_FALSE(database.GetAssetbundleDesc("after", BundleLocation::Internal));
}

TEST_F(AssetDatabaseTest, AcceptsADownloadedManifestOnlyForAHigherVersionOfTheSameBase) {
    struct Case {
        int packaged;
        int downloaded;
        bool accepted;
    };
    // 200000 is higher than 199999 yet refused, as it belongs to another base; an equal or a lower
    // version is refused within the same base.
    for (const Case& expected : {Case{200001, 200005, true}, Case{199999, 200000, false},
                                 Case{300010, 300010, false}, Case{300010, 300009, false}}) {
        ZqAssetDatabase& database = ZqAssetDatabase::Instance();
        // The database is shared by all rows, so what the previous row loaded has to go first.
        database.Reset();
        database.Load("v=" + std::to_string(expected.packaged) + "\n\n");
        WriteFile(ZqPlugins::GameEnvironment::AssetConfigPath(),
                  "v=" + std::to_string(expected.downloaded) + "\n\nui|5|" + Hash + "\n\n");
        WriteFile(AssetBundleManager::EXTERNAL_FOLDER() + "Android/ui", "bytes");
        database.LoadExternal();
        EXPECT_EQ(database.ResourceVersion(), expected.accepted ? expected.downloaded : expected.packaged);
        // A refusal also deletes the downloaded manifest and the whole external folder, which is
        // why each row writes its files again.
        EXPECT_EQ(std::filesystem::exists(ZqPlugins::GameEnvironment::AssetConfigPath()), expected.accepted);
        EXPECT_EQ(std::filesystem::exists(AssetBundleManager::EXTERNAL_FOLDER()), expected.accepted);
        EXPECT_EQ(database.GetAssetBundleCRC("Android", BundleLocation::External),
                  expected.accepted ? 1u : 0u);
    }
}

TEST_F(AssetDatabaseTest, FoldersJoinPathsAndRefuseNamesThatLeaveTheirRoot) {
    EXPECT_EQ(AdditionalBundles::CombinePath("x\\", "/y"), "x/y");
    EXPECT_EQ(AdditionalBundles::CombinePath("x", "y"), "x/y");
    EXPECT_THROW(AdditionalBundles(scratch.Path().string(), "../outside"), ArgumentError);
    // A name is judged by its parts and not by where it ends up: a\\..\\b would stay inside the
    // root but is refused, and a backslash separates parts just as a slash does. The empty name is
    // refused as well.
    for (const std::string name : {"..", "a/../../b", "/etc", "a\\..\\b", ""}) {
        EXPECT_FALSE(ManifestReader::IsSafeName(name)) << name;
    }
    EXPECT_TRUE(ManifestReader::IsSafeName("toys/wind_up"));

    WriteFile(scratch / "CloudBundles/../../escape/escape", "x");
    EXPECT_FALSE(ZqAssetDatabase::Instance().GetCloudAssetbundleDesc("../../escape"));
}

TEST_F(AssetDatabaseTest, AttachesAndDetachesAdditionalFoldersAndDefaultMappings) {
    ZqAssetDatabase& database = ZqAssetDatabase::Instance();
    // No blank line follows the last bundle here; the end of the text closes it just as well.
    database.Load("v=1\n\nbase|9|" + Hash + "\nIcon,1\n");
    WriteFile(scratch / "extra/skins/AssetDatabase.manifest", "v=3\n\nskin|7|" + Hash + "\nIcon,2\n");
    const auto folder = New<AdditionalBundles>((scratch / "extra").string(), "skins");
    folder->Load();
    // The alias is set on the folder but points to a bundle of the main manifest, so it resolves
    // once the folder is attached to the database.
    folder->ConfigDefaultBundle("alias", "base");
    EXPECT_EQ(folder->ResourceVersion, 3);
    database.AttachAdditionalBundles(folder);
    EXPECT_EQ(database.GetAssetBundleCRC("skin", BundleLocation::Additional), 7u);
    EXPECT_EQ(database.GetAssetbundleDescAuto("alias")->Name, "base");
    BundleLocation location = BundleLocation::Auto;
    // The location is passed by reference: Auto asks for a search, and the call replaces it with
    // the place where the bundle was found.
    EXPECT_EQ(AssetBundleManager::GetAssetBundleUrl("skin", location),
              (scratch / "extra/skins/skin").string());
    EXPECT_EQ(location, BundleLocation::Additional);

    // Attaching the same folder twice logs a duplicate and adds no second entry, so one detach is
    // enough to remove skin. The next two calls find nothing to detach, in the additional or the
    // cloud set, and log that.
    database.AttachAdditionalBundles(folder);
    database.DetachAdditionalBundles(folder);
    EXPECT_FALSE(database.GetAdditionAssetbundleDesc("skin"));
    database.DetachAdditionalBundles(folder);
    database.DetachCloudBundles(folder);
    const std::string log = ReadFile(Diagnostic::CurrentFilePath());
    EXPECT_THAT(log, HasSubstr("AttachAdditionalBundles 重复的Additional资源：skin"));
    EXPECT_THAT(log, HasSubstr("DetachAdditionalBundles Detach Additional失败：skin"));
    folder->Print();
    // The log is read again because the text above was taken before Print wrote to it.
    EXPECT_THAT(ReadFile(Diagnostic::CurrentFilePath()),
                HasSubstr(": ------------AdditionalBundles-------------\n"));
    EXPECT_THAT(log, HasSubstr("DetachAdditionalBundles Detach Cloud失败：skin"));
    TakeErrors();
}

TEST_F(AssetDatabaseTest, TrimsTheCloudFolderToEightyWithoutTouchingItsRoot) {
    const std::filesystem::path root = ZqAssetDatabase::GetCloudAssetBundleRootPath();
    WriteFile(root / "AssetDatabase.manifest", "v=1\n\n");
    for (int index = 0; index < 98; ++index) {
        WriteFile(root / ("b" + std::to_string(index)) / "AssetDatabase.manifest", "v=1\n\n");
    }
    ZqAssetDatabase& database = ZqAssetDatabase::Instance();
    database.ClearLocalStorageCloudDescCache();
    const auto folders = [&] {
        // Counts the direct entries of the root, folders and the manifest file alike; a
        // default-made directory_iterator marks the end.
        return std::distance(std::filesystem::directory_iterator(root),
                             std::filesystem::directory_iterator());
    };
    // The root's manifest takes one of the 80 places, so 79 of the 98 folders remain and 19 are
    // deleted.
    EXPECT_EQ(folders(), 80) << "98 folders and the root's own manifest, trimmed to 80 manifests";
    EXPECT_TRUE(std::filesystem::exists(root / "AssetDatabase.manifest"));
    database.ClearLocalStorageCloudDescCache();
    // A second call finds the count at its limit and deletes nothing more.
    EXPECT_EQ(folders(), 80);
}

TEST_F(AssetDatabaseTest, TheAssetCacheHoldsFortyAndKeepsTenEvictedAssetsRevivable) {
    const auto container = New<LoadedAssetContainer>("ui");
    std::vector<Ref<TextAsset>> texts;
    std::vector<Ref<LoadedAsset>> handles;
    const auto add = [&] {
        texts.push_back(New<TextAsset>());
        // The size is read before the new handle is stored, so handles[i] gets the name h followed
        // by i, which the checks below rely on.
        handles.push_back(
            container->NewLoaedAsset("ui", "h" + std::to_string(handles.size()), true, texts.back()));
    };
    for (int index = 0; index < 40; ++index) {
        add();
    }
    AssetCache& cache = LoadedAssetContainer::assetCache();
    // The cache is static, so an exact count of 40 requires that it was empty when the test began.
    // A full cache has not evicted anything yet.
    EXPECT_EQ(cache.AutoReleaseList()->size(), 40u);
    EXPECT_TRUE(cache.recyceList.empty());
    const Ref<LoadedAsset> held = handles[1];
    ExtendRefCount::Retain(*held);

    // Each further handle evicts the earliest; a handle that a panel holds waits in the recycle list.
    for (int index = 0; index < 22; ++index) {
        add();
    }
    // Of 62 handles the newest 40 stay, which evicts 0 to 21. The recycle list keeps 12 to 21 and
    // the retained handle 1, making 11; handle 0 had no holder and was pushed out and disposed.
    EXPECT_EQ(cache.AutoReleaseList()->size(), 40u);
    EXPECT_TRUE(handles[0]->IsDisposed());
    EXPECT_FALSE(held->IsDisposed());
    EXPECT_EQ(std::ranges::count(cache.recyceList, held), 1);
    EXPECT_EQ(cache.recyceList.size(), 11u) << "the held one and the ten evicted last";
    EXPECT_EQ(cache.recyceList.back(), handles[21]);

    // A new handle of an evicted address takes its living asset back.
    const Ref<LoadedAsset> again = container->NewLoaedAsset("ui", "h21", true, nullptr);
    // The call passed no asset, so the text can only come from the evicted handle, which then
    // leaves the recycle list.
    EXPECT_EQ(again->Asset(), texts[21]);
    EXPECT_EQ(std::ranges::count(cache.recyceList, handles[21]), 0);
    // Balances the Retain above, so that the shared cache is not left with a held handle.
    ExtendRefCount::Release(*held);
}

TEST(LoadedAssetContainers, DropUnusedHandlesButTheNewestAndFindNamesIgnoringCase) {
    const auto container = New<LoadedAssetContainer>("ui");
    std::vector<Ref<LoadedAsset>> handles;
    for (const int count : {0, 1, 0, 0, 0}) {
        handles.push_back(
            container->NewLoaedAsset("ui", "h" + std::to_string(handles.size()), false, nullptr));
        handles.back()->SetRefCount(count);
    }
    // Handles 0, 2, 3 and 4 are unused. The newest two of them stay, h1 stays because it is in
    // use, and the other two are disposed.
    container->UnloadUnusedAsset(2);
    std::vector<std::string> left;
    for (const auto& handle : container->GetAllAsset()) {
        left.push_back(handle->AssetName);
    }
    EXPECT_THAT(left, ElementsAre("h1", "h3", "h4"));
    EXPECT_TRUE(handles[0]->IsDisposed());
    EXPECT_FALSE(handles[0]->isAlive);

    const auto named = container->NewLoaedAsset("ui", "ui/panel/main/Login", false, nullptr);
    named->SetRefName("Login");
    // The text joins the reference name with the last two parts of the asset's path.
    EXPECT_EQ(named->GetInfo(), "Login@main/Login");
    named->MemorySize = 1025;
    // The size is rounded up to whole kilobytes, so 1025 bytes show as 2K.
    EXPECT_EQ(named->GetInfo(), "Login(2K)@main/Login");
    // Unmeasured, the size is the asset's own, with the data that it holds.
    const struct {
        Ref<EngineObject> asset;
        int least;
    } measured[] = {
        {New<TextAsset>(Bytes(100'000, 'x')), 100'000},
        {New<Texture2D>(64, 32), 64 * 32 * 4},
        {AudioClip::Create("tone", 8'000, 2, 8'000), 8'000 * 2 * 2},
    };
    for (const auto& [asset, least] : measured) {
        const auto handle = container->NewLoaedAsset("ui", "sized", false, asset);
        // Called for its side effect: it measures the asset and stores the result in MemorySize.
        // The allowed excess of under 1024 bytes leaves room for the object itself, beyond its
        // text, its pixels of 4 bytes or its samples of 2 bytes per channel.
        handle->GetInfo();
        EXPECT_GE(handle->MemorySize, least) << asset->ToString();
        EXPECT_LT(handle->MemorySize, least + 1024) << asset->ToString();
    }
    // The limit counts the characters kept from the end and not the dots: of 46 characters the
    // last 40 remain, so the result is 43 long.
    EXPECT_EQ(New<LoadedAssetContainer>(std::string(45, 'p') + "x")->GetShortBundlePath(40),
              "..." + std::string(39, 'p') + "x");
}

} // namespace
} // namespace Testing
