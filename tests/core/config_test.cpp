/*
 * Checks where configuration values and paths come from: the game's config classes, path defaults
 * kept in the key-value store, the downloaded and packaged asset folders, and settings that are
 * loaded by version. Most tests write the store or the disk and then call the code that reads it.
 * The last one runs this same executable twice as a child process, so that static values cannot
 * carry over and a value can survive only by having been saved.
 */
#include "client/client_app_config.h"
#include "client/client_game_config.h"
#include "core/config/game_environment.h"
#include "core/config/zq_frame_config.h"
#include "core/sample_settings.h"
#include "host/application.h"
#include "host/key_value_store.h"
#include "support/child_body.h"
#include "support/engine_test.h"

#include <cstdlib>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::HasSubstr;
using ZqPlugins::GameEnvironment;
namespace fs = std::filesystem;

using ConfigTest = EngineTest;

TEST_F(ConfigTest, TheGameConfigurationWins) {
    // The base class's accessor is asked, and the cast succeeds only if the instance behind it is
    // of the game's own type.
    EXPECT_TRUE(ZqFrameConfig::Instance().As<ClientAppConfig>());
    EXPECT_TRUE(ZqGameConfig::Instance().As<ClientGameConfig>());
    const Ref<ZqFrameConfig> config = ZqFrameConfig::Instance();
    EXPECT_EQ(config->AppName(), "pelindra");
    EXPECT_EQ(config->ShaderLOD_Low(), 300);
    EXPECT_EQ(config->LogFilePath(), config->AppStoragePath() + "log/");
    // A base config made directly goes round the singleton and shows the built-in path, so the
    // path above is the game's override.
    EXPECT_EQ(New<ZqFrameConfig>()->LogFilePath(), Application::PersistentDataPath() + "/ZqFrame_Logs/");
}

TEST_F(ConfigTest, GetPathStoresItsFirstDefault) {
    EXPECT_EQ(ZqFrameConfig::GetPath("Cache/Temp", "TempCache"), "Cache/Temp");
    // The first call stored its default under "TempCache", so this call's different default is
    // ignored and the stored path comes back.
    EXPECT_EQ(ZqFrameConfig::GetPath("Elsewhere", "TempCache"), "Cache/Temp");
    EXPECT_EQ(KeyValueStore::GetString("TempCache"), "Cache/Temp");
}

TEST_F(ConfigTest, TheAssetRootComesBackWhenDeleted) {
    const std::string root = GameEnvironment::AssetRootPath();
    EXPECT_EQ(root, GameEnvironment::StoragePath() + "Assets/");
    fs::remove_all(root);
    // Asking for the path makes the folder again, so this call has to come before the check that
    // the folder exists.
    EXPECT_EQ(GameEnvironment::AssetRootPath(), root);
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_EQ(GameEnvironment::AssetConfigPath(), root + "AssetDatabase.manifest");
    EXPECT_EQ(GameEnvironment::AssemblyPath(), root + "AssemblyFolder/AssemblyFile");
    EXPECT_EQ(GameEnvironment::PlatformFolder(), "Android");
}

TEST_F(ConfigTest, AFileIsTakenFromTheDownloadsBeforeThePackage) {
    WriteFile(GameEnvironment::StoragePath() + "Assets/Resource.ini_", "downloaded");
    EXPECT_EQ(GameEnvironment::GetPathFromExternalOrInternal("/Resource.ini_"),
              "file://" + GameEnvironment::StoragePath() + "Assets/Resource.ini_");
    EXPECT_EQ(GameEnvironment::GetPathFromExternalOrInternal("/Version.ini"),
              Application::StreamingAssetsPath() + "/Version.ini");
}

TEST_F(ConfigTest, ANewLayoutVersionKeepsTheResetFieldsBuiltIn) {
    KeyValueStore::SetInt("SampleSetting.SettingVersion", 1);
    KeyValueStore::SetInt("SampleSetting.Quality", 3);
    KeyValueStore::SetInt("SampleSetting.Resolution", 1080);
    KeyValueStore::SetInt("SampleSetting.ServerFlag", 9);
    // The version has to be set before Initialize compares it with the stored one. With 1 stored
    // and 2 here, Quality keeps its stored 3, but Resolution drops the stored 1080 for 720 and
    // writes that back.
    SampleSetting::SettingVersion = 2;
    SampleSetting::Initialize();

    EXPECT_EQ(SampleSetting::Quality, 3);
    EXPECT_EQ(SampleSetting::Resolution, 720);
    EXPECT_EQ(SampleSetting::ServerFlag, 0);
    EXPECT_EQ(KeyValueStore::GetInt("SampleSetting.SettingVersion"), 2);
    EXPECT_EQ(KeyValueStore::GetInt("SampleSetting.Resolution"), 720);
    EXPECT_EQ(KeyValueStore::GetString("SampleSetting.Language"), "en");
    // ServerFlag is 0 in memory while the store still holds the old 9: its entry is neither read
    // nor overwritten.
    EXPECT_EQ(KeyValueStore::GetInt("SampleSetting.ServerFlag"), 9);
}

/// One life of the process in the restart test below, which starts it.
PELINDRA_CHILD_BODY(ConfigTest, SettingsLife) {
    // Both variables must be set by the parent. The data folder comes from there, so that two
    // separate processes share one store.
    Application::SetFolders(scratch / "package", std::getenv("SETTINGS_DATA"));
    SampleSetting::Initialize();
    // With a step other than "write" the body changes nothing and prints what Initialize loaded.
    if (std::string(std::getenv("SETTINGS_STEP")) == "write") {
        SampleSetting::Quality = 4;
        SampleSetting::Muted = true;
        SampleSetting::Volume = 0.25f;
        SampleSetting::Language = "中文";
        SampleSetting::ServerFlag = 5;
        SampleSetting::Save();
    }
    std::printf("settings: %d %d %.2f %s %d\n", SampleSetting::Quality, SampleSetting::Muted,
                SampleSetting::Volume, SampleSetting::Language.c_str(), SampleSetting::ServerFlag);
}

TEST_F(ConfigTest, SettingsSurviveARestartOfTheProcess) {
    const auto life = [&](const std::string& step) {
        // Assignments in front of a command apply to that child alone. The link is resolved here
        // in the parent, because inside the child's shell "/proc/self/exe" would name another
        // program.
        return RunCommand("SETTINGS_DATA=" + (scratch / "kept").string() + " SETTINGS_STEP=" + step + " " +
                          ChildBodies::Naming("SettingsLife") + " " +
                          fs::read_symlink("/proc/self/exe").string());
    };
    const CommandResult written = life("write");
    ASSERT_EQ(written.exitCode, 0) << written.output;
    const CommandResult read = life("read");
    ASSERT_EQ(read.exitCode, 0) << read.output;
    // The writer set ServerFlag to 5, yet the second life prints 0, so that field is not carried
    // over; the other four are.
    EXPECT_THAT(read.output, HasSubstr("settings: 4 1 0.25 中文 0"));
}

} // namespace
} // namespace Testing
