/*
 * Plays a game update from end to end against a local web server. ServeUpdate packs the newer
 * bundles and lays out the downloads; the first test starts the shipped game, lets its Lua script
 * install the update, then spawns its own executable again. That second process runs the child
 * body, which starts the game on the folders the parent left behind. The two halves share nothing
 * but those folders and three environment variables, so the parent sets the variables before
 * spawning and waits for the child.
 */
#include "assets/database/zq_asset_database.h"
#include "assets/service/asset_service.h"
#include "bundle/asset.h"
#include "client/client_application.h"
#include "core/config/game_environment.h"
#include "core/log/diagnostic.h"
#include "core/services/services.h"
#include "core/system_package.h"
#include "core/utils/files/file_stream.h"
#include "core/utils/files/file_utils.h"
#include "host/application.h"
#include "hot_update/update_fixtures.h"
#include "hot_update/updating_game.h"
#include "lua_host/vm/u_lua_manager.h"
#include "net/local_servers.h"
#include "net/patch/binary_patch_utility.h"
#include "packer.h"
#include "platform_bridge/native/native.h"
#include "scene/behaviour.h"
#include "support/child_body.h"
#include "support/engine_test.h"

#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves it to the program to declare this. Passing it to posix_spawn hands the child the
// variables set with setenv.
extern char** environ;

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
namespace fs = std::filesystem;

constexpr int ShippedVersion = 300010;
constexpr int UpdateVersion = 300011;

// Between the two sets Title changes, Dice stays the same and Note is new, so the update needs a
// patch, nothing and a whole bundle respectively.
const Files Shipped = {{"bundles/ui/Title.txt", "Welcome"}, {"bundles/rules/Dice.txt", "three dice"}};
const Files Updated = {{"bundles/ui/Title.txt", "Welcome back"},
                       {"bundles/rules/Dice.txt", "three dice"},
                       {"bundles/extras/Note.txt", "fresh"}};

/// What the update server offers: a zip of the new manifest, a new bundle and a large file; a patch of the
/// changed bundle; the version file; and a plan naming their CRCs.
void ServeUpdate(const NginxServer& nginx, const fs::path& shippedBundles) {
    const ScratchFolder source;
    const ScratchFolder download;
    WriteFiles(source.Path(), Updated);
    Pack::WritePackage({{source.Path()}, download.Path(), UpdateVersion});
    const fs::path bundles = download / "assets/AssetBundles/Android";

    // The zip is made from inside this folder, so its entry names are relative to the asset root:
    // media/intro.bin is later read back at AssetRootPath() + "media/intro.bin".
    const ScratchFolder staging;
    fs::copy_file(bundles / "AssetDatabase.manifest", staging / "AssetDatabase.manifest");
    fs::create_directories(staging / "AssetBundles/Android");
    fs::copy_file(bundles / "extras", staging / "AssetBundles/Android/extras");
    // The test rebuilds this text to compare the download, so the size and seed must match there:
    // 6 << 20 is 6,291,456 characters, which zip -0 stores without shrinking.
    WriteFile(staging / "media/intro.bin", RandomText(6 << 20, 21));
    const fs::path zip = nginx.Root() / "update.zip";
    ASSERT_EQ(
        RunCommand("cd " + staging.Path().string() + " && zip -q -0 -r " + zip.string() + " .").exitCode, 0);

    const auto patch =
        New<FileStream>((nginx.Root() / "ui.patch").string(), FileMode::Create, FileAccess::ReadWrite);
    ZqPlugins::BsDiff::BinaryPatchUtility::Create(ToBytes(ReadFile(shippedBundles / "ui")),
                                                  ToBytes(ReadFile(bundles / "ui")), patch);
    patch->Close();
    fs::copy_file(download / "assets/Resource.ini", nginx.Root() / "Resource.ini_");
    // uiCrc belongs to the new ui bundle, the result of patching, and not to ui.patch. It is
    // quoted text, while zipCrc is a plain number.
    WriteFile(nginx.Root() / "update.json",
              "{\"version\": " + std::to_string(UpdateVersion) +
                  ", \"zipCrc\": " + std::to_string(Crc32(AsBytes(ReadFile(zip)))) + ", \"uiCrc\": \"" +
                  FileUtils::getCRCString((bundles / "ui").string()) + "\"}");
}

TEST_F(UpdatingGame, AScriptFetchesChecksAndInstallsAnUpdateThatTheNextStartServes) {
    NginxServer nginx;
    // Packing comes first because ServeUpdate reads the shipped ui bundle as the old side of its
    // patch.
    Pack(SystemPackage(WithScripts(Shipped)), {}, ShippedVersion);
    ServeUpdate(nginx, BundlePath("ui").parent_path());
    StartGame();
    EXPECT_EQ(ZqAssetDatabase::Instance().ResourceVersion(), ShippedVersion);
    EXPECT_EQ(LoadText("ui", "Title"), "Welcome");

    // Lua long brackets take the paths as they are, without escaping.
    host->GetState().DoString("StartUpdate({server = [[" + nginx.HttpUrl("") + "]], root = [[" +
                              ZqPlugins::GameEnvironment::AssetRootPath() + "]], packaged = [[" +
                              BundlePath("ui").parent_path().string() + "/]]})");
    ASSERT_TRUE(RunUntil(
        [&] {
            return Lua("UpdateState").AsString() != "asking" &&
                   Lua("UpdateState").AsString() != "downloading";
        },
        60))
        << Lua("UpdateState").AsString() << "\n"
        << ReadFile(Diagnostic::CurrentFilePath());
    ASSERT_EQ(Lua("UpdateState").AsString(), "done");
    EXPECT_GT(Lua("PausedAt").AsNumber(), 0);
    EXPECT_EQ(Lua("DownloadEnds").AsNumber(), 2);
    EXPECT_EQ(ReadFile(ZqPlugins::GameEnvironment::AssetRootPath() + "media/intro.bin"),
              RandomText(6 << 20, 21));

    // The next start of the process reads the downloaded manifest and serves the new bundles.
    setenv("PELINDRA_UPDATE_PACKAGE", (scratch / "package").c_str(), 1);
    setenv("PELINDRA_UPDATE_DATA", Application::PersistentDataPath().c_str(), 1);
    setenv(ChildBodies::Variable, "StartAfterTheUpdate", 1);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    char* argv[] = {const_cast<char*>(self.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit code, so WIFEXITED is asked before WEXITSTATUS.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    TakeErrors();
}

/// The next start of the game after the update of the test above, which starts it.
PELINDRA_CHILD_BODY(UpdatingGame, StartAfterTheUpdate) {
    // The folders must point at the parent's package and data before StartGame reads from them.
    Application::SetFolders(std::getenv("PELINDRA_UPDATE_PACKAGE"), std::getenv("PELINDRA_UPDATE_DATA"));
    StartGame();
    EXPECT_EQ(ZqAssetDatabase::Instance().ResourceVersion(), UpdateVersion);
    EXPECT_EQ(LoadText("ui", "Title"), "Welcome back");
    EXPECT_EQ(LoadText("extras", "Note"), "fresh");
    // Neither the zip nor the patch carried this bundle, so it still has to load after the version
    // has moved on.
    EXPECT_EQ(LoadText("rules", "Dice"), "three dice");
    TakeErrors();
}

} // namespace
} // namespace Testing
