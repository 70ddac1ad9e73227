/*
 * Builds a shipped package and a later one, lets the update tool write the files between them, and
 * installs these in the test's own process. MakeUpdate must come first, since it fills the server
 * folder and the plan that Install reads; StartGame then shows which version the asset root leads
 * to. Between these steps the tests damage the zip, a patch or an installed file. They expect
 * either the whole update or the whole shipped package, and a message that names the reason.
 */
#include "assets/bundles/asset_bundle_manager.h"
#include "assets/database/zq_asset_database.h"
#include "bundle/zip_archive.h"
#include "core/config/game_environment.h"
#include "core/system_package.h"
#include "host/application.h"
#include "host/files.h"
#include "hot_update/updating_game.h"
#include "net/update/downloaded_update.h"
#include "net/update/update_installer.h"
#include "net/update/update_signature.h"
#include "net/version/version_info.h"
#include "packer.h"
#include "update_files.h"

#include <nlohmann/json.hpp>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::HasSubstr;
namespace fs = std::filesystem;

constexpr int ShippedVersion = 1'000'000;
constexpr int UpdateVersion = 1'000'001;

// Against Updated, `rules` stays the same, `ui` and `luascript` change and `extras` is missing, so
// the pair covers an untouched, a patched and a new bundle.
const Files Shipped = {{"bundles/ui/Title.txt", "Welcome"},
                       {"bundles/rules/Dice.txt", "three dice"},
                       {"bundles/luascript/Greeting.lua", "return 'old script'"}};
const Files Updated = {{"bundles/ui/Title.txt", "Welcome back"},
                       {"bundles/rules/Dice.txt", "three dice"},
                       {"bundles/luascript/Greeting.lua", "return 'new script'"},
                       {"bundles/extras/Note.txt", "fresh"}};

fs::path Root() {
    return ZqPlugins::GameEnvironment::AssetRootPath();
}

std::string Downloaded(const std::string& bundle) {
    return (Root() / ZqPlugins::DownloadedUpdate::BundlePath(bundle)).string();
}

std::string SampleKey(const std::string& file) {
    return ReadFile(SourceFolder() / "content/sample" / file);
}

/// The shipped package and the next resource version of it, and the server's files that the update tool
/// writes for the step between them.
class UpdateInstall : public UpdatingGame {
protected:
    /// With `signed`, both packages carry the sample's public key and the tool signs with its private key.
    void MakeUpdate(bool isSigned = false, bool keyInPackage = false) {
        // With `keyInPackage` alone, the packages carry the public key but the tool gets no
        // private one, which gives an unsigned update for a game that requires a signature.
        Files key;
        if (isSigned || keyInPackage) {
            key["streaming/UpdateKey.pem"] = SampleKey("streaming/UpdateKey.pem");
        }
        Files shipped = WithScripts(Shipped);
        shipped.insert(key.begin(), key.end());
        Pack(SystemPackage(shipped), {}, ShippedVersion);

        const ScratchFolder source;
        Files updated = SystemPackage(WithScripts(Updated));
        updated.insert(key.begin(), key.end());
        WriteFiles(source.Path(), updated);
        // A name before `::` is looked up among scopes only, so this reaches the packer although
        // the fixture's own `Pack` is called above.
        Pack::WritePackage({{source.Path()}, scratch / "next", UpdateVersion});
        if (isSigned) {
            WriteFile(scratch / "key.pem", SampleKey("signing/UpdateKey.private.pem"));
        }
        // An empty key path makes the tool write no signature file.
        Pack::WriteUpdateFiles(
            {scratch / "package", scratch / "next", server, isSigned ? scratch / "key.pem" : fs::path()});
        // Parsed anew on each call, so that Install takes its bundles and patches from the update
        // just written.
        plan = nlohmann::json::parse(ReadFile(server / "update.json"));
    }

    /// Installs the server's files as the sample's update step does, once it has downloaded them.
    std::string Install() {
        // The two lists run in parallel: the patch at an index belongs to the bundle at the same
        // index.
        std::vector<std::string> bundles;
        std::vector<std::string> patches;
        for (const auto& patch : plan["patches"]) {
            bundles.push_back(patch["bundle"]);
            patches.push_back((server / patch["file"].get<std::string>()).string());
        }
        // The result is empty on success and otherwise the reason for the refusal, which the tests
        // search for a part of.
        return UpdateInstaller::InstallNow((server / "update.zip").string(), bundles, patches);
    }

    /// Rewrites the update's zip with the entry changed, or without it when `content` is none.
    void ChangeZipEntry(const std::string& entry, std::optional<std::string> content) {
        // Unpacks the zip, changes the map of its entries and writes a new zip over it. A failed
        // assertion leaves only this helper, not the test that called it. The plan keeps the CRC
        // of the zip as the tool wrote it.
        const ScratchFolder unpacked;
        ASSERT_EQ(
            RunCommand("cd " + unpacked.Path().string() + " && unzip -q " + (server / "update.zip").string())
                .exitCode,
            0);
        std::map<std::string, Bytes> entries;
        for (const auto& [path, text] : ReadFiles(unpacked.Path())) {
            entries[path] = ToBytes(text);
        }
        if (content) {
            entries[entry] = ToBytes(*content);
        } else {
            entries.erase(entry);
        }
        Engine::Files::WriteAtomically(server / "update.zip", ZipArchive::Write(entries));
    }

    /// The game plays one whole version: the shipped one or the update.
    void ExpectToPlay(int version) {
        // The version numbers alone could be right over old content, so a text asset and a script
        // from two different bundles are checked as well.
        const bool isNew = version == UpdateVersion;
        EXPECT_EQ(ZqAssetDatabase::Instance().ResourceVersion(), version);
        EXPECT_EQ(ZqPlugins::VersionInfo::ResourceVersionCode(), version);
        EXPECT_EQ(LoadText("ui", "Title"), isNew ? "Welcome back" : "Welcome");
        EXPECT_EQ(Lua("require('Greeting')").AsString(), isNew ? "new script" : "old script");
    }

    ScratchFolder serverFolder;
    // Initialised from `serverFolder`, so it has to be declared after it.
    fs::path server = serverFolder.Path();
    nlohmann::json plan;
};

TEST_F(UpdateInstall, TheToolsPlanNamesWhatChangedAndTheNextStartPlaysTheInstalledVersion) {
    MakeUpdate();
    EXPECT_EQ(plan["version"], UpdateVersion);
    EXPECT_EQ(plan["baseVersion"], ShippedVersion);
    EXPECT_EQ(plan["packageVersion"], "1.0.0");
    EXPECT_EQ(plan["zip"]["crc"], Crc32(Engine::Files::Read(server / "update.zip")));
    // `rules` has the same content in both packages and must not appear here; comparing the whole
    // map also catches a bundle too many.
    std::map<std::string, std::string> changes;
    for (const auto& bundle : plan["bundles"]) {
        changes[bundle["name"]] = bundle["change"];
    }
    EXPECT_EQ(changes, (std::map<std::string, std::string>{
                           {"extras", "new"}, {"luascript", "patched"}, {"ui", "patched"}}));
    EXPECT_TRUE(fs::exists(server / "Resource.ini_"));
    EXPECT_FALSE(fs::exists(server / "update.json.sig"));

    // The staging folder must be gone and the asset root without a fault before the start, so that
    // StartGame meets a finished install and not one that it has to complete.
    ASSERT_EQ(Install(), "");
    EXPECT_FALSE(fs::exists(UpdateInstaller::StagingPath()));
    EXPECT_EQ(ZqPlugins::DownloadedUpdate::FindFault(Root().string()), std::nullopt);
    StartGame();
    ExpectToPlay(UpdateVersion);
    EXPECT_EQ(LoadText("extras", "Note"), "fresh");
    EXPECT_EQ(LoadText("rules", "Dice"), "three dice");
    TakeErrors();
}

TEST_F(UpdateInstall, AnUpdateThatIsNotWholeIsRefusedAndLeavesTheAssetRootAsItWas) {
    MakeUpdate();
    const std::string patch = (server / "patches/ui.patch").string();
    // `spoil` is a function because the damage has to be done after MakeUpdate has written the
    // files of that turn.
    struct Case {
        std::string what;
        std::function<void()> spoil;
        std::string reason;
    };
    // The first two cases spoil the patch outside the zip, the others an entry inside it. The
    // patch keeps its path over all turns, as each MakeUpdate writes to the same server folder.
    const Case cases[] = {
        {"a damaged patch", [&] { WriteFile(patch, ReadFile(patch).substr(0, 40)); },
         "Android/ui has the CRC"},
        {"a patch that the download lost", [&] { fs::remove(patch); }, "patches/ui.patch is missing"},
        {"a bundle missing from the zip",
         [&] { ChangeZipEntry("AssetBundles/Android/extras", std::nullopt); },
         "extras that the manifest lists is missing"},
        {"a bundle damaged before it was zipped",
         [&] { ChangeZipEntry("AssetBundles/Android/extras", "not the bundle"); }, "not the"},
        {"a version file of another version",
         [&] { ChangeZipEntry("Resource.ini_", "ResourceVersionName=1.0.0.9\nBaseVersionName=1.0.0\n"); },
         "names 1000009"},
    };
    for (const Case& c : cases) {
        // Writes whole server files again, so that the damage of one case, such as a removed
        // patch, does not carry over to the next.
        MakeUpdate();
        c.spoil();
        EXPECT_THAT(Install(), HasSubstr(c.reason)) << c.what;
        // Neither the manifest nor the version file may be left behind, because a later start
        // would take either one for a half done update.
        EXPECT_FALSE(fs::exists(ZqPlugins::GameEnvironment::AssetConfigPath())) << c.what;
        EXPECT_FALSE(fs::exists(Root() / "Resource.ini_")) << c.what;
        EXPECT_FALSE(fs::exists(UpdateInstaller::StagingPath())) << c.what;
    }
    TakeErrors();
}

/// What a start finds in the asset root after an update that a script put there by hand, or that a crash
/// or a damaged disk left half done.
struct HalfDone {
    std::string what;
    // Runs after a successful install and before the start.
    std::function<void()> spoil;
    /// The reason that the start logs.
    std::string says;
};

// Adds the parameter to the install fixture, so each way of spoiling runs as a test of its own
// with a new fixture.
class UpdateLeftHalfDone : public UpdateInstall, public testing::WithParamInterface<HalfDone> {};

TEST_P(UpdateLeftHalfDone, TheNextStartPlaysThePackageWholeAndSaysWhy) {
    MakeUpdate();
    ASSERT_EQ(Install(), "");
    GetParam().spoil();
    StartGame();
    ExpectToPlay(ShippedVersion);
    // Both texts must stand in the same message; a reason logged apart from the notice that the
    // update is not used does not count.
    bool said = false;
    for (const std::string& message : messages) {
        said = said || (message.find("The downloaded update is not used") != std::string::npos &&
                        message.find(GetParam().says) != std::string::npos);
    }
    EXPECT_TRUE(said) << GetParam().what;
    // The start has to remove whichever of the two files was left, not just ignore it, or the next
    // start would find the same half done state.
    EXPECT_FALSE(fs::exists(ZqPlugins::GameEnvironment::AssetConfigPath()));
    EXPECT_FALSE(fs::exists(Root() / "Resource.ini_"));
    TakeErrors();
}

// The values are made when no fixture exists, so the lambdas capture nothing and ask for the paths
// only when they run. The cases are named by index, as a test name may not hold the spaces in
// `what`.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateLeftHalfDone,
    testing::Values(HalfDone{"a damaged downloaded script bundle",
                             [] { WriteFile(Downloaded("luascript"), "damaged"); }, "luascript has the CRC"},
                    HalfDone{"a downloaded bundle that is missing", [] { fs::remove(Downloaded("extras")); },
                             "extras that the manifest lists is missing"},
                    HalfDone{"a version file without its manifest",
                             [] { fs::remove(ZqPlugins::GameEnvironment::AssetConfigPath()); },
                             "Resource.ini_ has no"},
                    HalfDone{"a manifest without its version file",
                             [] { fs::remove(Root() / "Resource.ini_"); }, "has no Resource.ini_"}),
    [](const testing::TestParamInfo<HalfDone>& info) { return "Case" + std::to_string(info.index); });

TEST_F(UpdateInstall, AVersionThatAStartDroppedIsNotPutInPlaceAgainSoTheGameCannotRestartForEver) {
    MakeUpdate();
    ASSERT_EQ(Install(), "");
    // Only the installed copy is damaged. The server's files stay whole, so the refusal of the
    // second Install comes from the remembered version and not from the files.
    WriteFile(Downloaded("luascript"), "damaged");
    StartGame();
    ExpectToPlay(ShippedVersion);
    // The start records the version that it dropped. Without that record, the same update could be
    // installed, dropped and installed again at each restart.
    EXPECT_EQ(ZqPlugins::DownloadedUpdate::DroppedVersion(), UpdateVersion);
    EXPECT_THAT(Install(), HasSubstr("was found not whole at a start and dropped"));
    EXPECT_FALSE(fs::exists(ZqPlugins::GameEnvironment::AssetConfigPath()));
    TakeErrors();
}

TEST_F(UpdateInstall, ADownloadedBundleThatCannotBeOpenedDuringARunDropsTheUpdateAndRestarts) {
    MakeUpdate();
    ASSERT_EQ(Install(), "");
    StartGame();
    // The start has already accepted the update, so this damage can only be noticed when the
    // bundle is opened.
    WriteFile(Downloaded("extras"), "damaged after the start");
    EXPECT_EQ(LoadText("extras", "Note"), "<none>");
    EXPECT_TRUE(Application::IsRestartRequested());
    EXPECT_FALSE(fs::exists(ZqPlugins::GameEnvironment::AssetConfigPath()));
    EXPECT_FALSE(fs::exists(Root() / "Resource.ini_"));
    bool named = false;
    for (const std::string& message : messages) {
        named = named || (message.find("extras cannot be opened: its CRC is") != std::string::npos &&
                          message.find("not the expected") != std::string::npos);
    }
    EXPECT_TRUE(named);
    TakeErrors();
}

TEST_F(UpdateInstall, ASignedUpdateInstallsAndATamperedOrUnsignedOneIsRefused) {
    MakeUpdate(true);
    const std::string planText = ReadFile(server / "update.json");
    const std::string planSignature = ReadFile(server / "update.json.sig");
    EXPECT_TRUE(UpdateSignature::IsRequired());
    EXPECT_TRUE(UpdateSignature::Verify(planText, planSignature));
    std::string tampered = planText;
    // Turns the first 1000001 in the plan into 2000001: one changed digit, still valid JSON, must
    // be enough to break the signature.
    tampered[tampered.find("1000001")] = '2';
    EXPECT_FALSE(UpdateSignature::Verify(tampered, planSignature));
    EXPECT_FALSE(UpdateSignature::Verify(planText, "not a signature"));

    // A bundle and the manifest's CRC of it changed together still fall outside the signature.
    const std::string extras = "another bundle";
    std::string manifest = ReadFile(scratch / "next/assets/AssetBundles/Android/AssetDatabase.manifest");
    // "extras|" has 7 characters, so this is where the CRC starts. Were the name missing, `npos` +
    // 7 would wrap round to 6, while a match at the very start gives 7; hence the check for more
    // than 6.
    const std::size_t crcAt = manifest.find("extras|") + 7;
    ASSERT_GT(crcAt, 6U) << manifest;
    // Replaces the digits up to the next bar with the CRC of the new content, so the manifest and
    // the bundle agree and a comparison of CRCs alone would find nothing wrong.
    manifest.replace(crcAt, manifest.find('|', crcAt) - crcAt, std::to_string(Crc32(ToBytes(extras))));
    ChangeZipEntry("AssetBundles/Android/extras", extras);
    ChangeZipEntry("AssetDatabase.manifest", manifest);
    EXPECT_THAT(Install(), HasSubstr("covers"));

    // The package holds the public key, so an update without a signature is refused even though
    // its files are whole.
    MakeUpdate(false, true);
    EXPECT_THAT(Install(), HasSubstr("not signed"));
    EXPECT_FALSE(fs::exists(ZqPlugins::GameEnvironment::AssetConfigPath()));

    // The same asset root takes a properly signed update after the two refusals, so they left
    // nothing that blocks a later install.
    MakeUpdate(true);
    ASSERT_EQ(Install(), "");
    StartGame();
    ExpectToPlay(UpdateVersion);
    TakeErrors();
}

// The shipped package is packed once and stays the base of each case; only the `next` package
// changes.
TEST_F(UpdateInstall, TheToolRefusesPackagesThatNoUpdateCanJoin) {
    Pack(SystemPackage(Shipped), {}, ShippedVersion);
    struct Case {
        std::string what;
        Files content;
        int version;
        std::string says;
    };
    // 1'100'000 is a larger number than the shipped version, but it belongs to another base
    // version, so it does not count as a later one.
    const Case cases[] = {
        {"the same resource version", Updated, ShippedVersion, "no later version"},
        {"another base version", Updated, ShippedVersion + 100'000, "no later version"},
        {"a changed streaming file",
         [] {
             // Works on a copy, since the other cases and tests use Updated as it is. The file is
             // compared under its place in the package, where `streaming/` has become `assets/`.
             Files files = Updated;
             files["streaming/media/intro.txt"] = "new";
             return files;
         }(),
         UpdateVersion, "assets/media/intro.txt differs"},
    };
    for (const Case& c : cases) {
        const ScratchFolder source;
        WriteFiles(source.Path(), SystemPackage(c.content));
        // Stands outside the `try`, so a failure to write the package is not mistaken for the
        // refusal that is expected from WriteUpdateFiles.
        Pack::WritePackage({{source.Path()}, scratch / "next", c.version});
        try {
            Pack::WriteUpdateFiles({scratch / "package", scratch / "next", server, {}});
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.says)) << c.what;
        }
        // Clears the folder so that the next case's package does not mix with files of this one.
        fs::remove_all(scratch / "next");
    }
}

} // namespace
} // namespace Testing
