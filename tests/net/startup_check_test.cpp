#include "core/config/game_environment.h"
#include "core/utils/files/crc.h"
#include "net/local_servers.h"
#include "net/startup/assembly_loader.h"
#include "net/startup/asset_bundle_loader.h"
#include "net/startup/asset_checker.h"
#include "runtime/format.h"
#include "scene/time.h"
#include "support/engine_test.h"

#include <filesystem>

namespace Testing {
namespace {

using namespace Engine;
using ZqPlugins::AssemblyLoader;
using ZqPlugins::AssetChecker;
using ZqPlugins::GameEnvironment;

/// A package whose resources are at version 2.1.0.3, with a downloaded code file that tests may keep.
class StartupCheckTest : public EngineTest {
protected:
    StartupCheckTest() {
        Pack({{"streaming/Version.ini", "PackageVersionName = 2.1.0\n"}}, {}, 2'010'003);
        const std::string code = "downloaded code";
        codeCrc = Format("{0:X}",
                         static_cast<std::int64_t>(ZqFrame::CRC::CalculateDigest(
                             Bytes(code.begin(), code.end()), 0, static_cast<std::uint32_t>(code.size()))));
        codeText = code;
    }

    std::string Manifest() const { return GameEnvironment::AssetRootPath() + "AssetDatabase.manifest"; }

    void Lay(const std::optional<std::string>& manifest) const {
        std::filesystem::create_directories(GameEnvironment::AssemblyFolder());
        WriteFile(GameEnvironment::AssemblyPath(), codeText);
        std::filesystem::remove(Manifest());
        if (manifest) {
            WriteFile(Manifest(), *manifest);
        }
    }

    static void Check() {
        const Ref<AssetChecker> checker = Spawn<AssetChecker>("Checker");
        ASSERT_TRUE(RunUntil([&] { return checker->Complete(); }));
    }

    std::string codeCrc;
    std::string codeText;
};

TEST_F(StartupCheckTest, DownloadedFilesStayOnlyWhenTheyBelongTogether) {
    struct Case {
        std::optional<std::string> manifest;
        bool codeKept;
        bool manifestKept;
    };
    const std::vector<Case> cases = {
        {std::nullopt, false, false},
        {"version=2010004\n" + codeCrc + "\n", true, true},
        {"version = 2010004\r\n " + codeCrc + " \r\n", true, true},
        {"version=2010003\n" + codeCrc + "\n", false, false},
        {"version=2010004\n", false, true},
        {"version=2010004\nnot hex\n", false, false},
        {"version=2010004\nDEADBEEF\n", false, false},
        {"garbage\n" + codeCrc + "\n", false, false},
    };
    for (const Case& c : cases) {
        Lay(c.manifest);
        Check();
        const std::string label = c.manifest.value_or("(no manifest)");
        EXPECT_EQ(std::filesystem::exists(GameEnvironment::AssemblyPath()), c.codeKept) << label;
        EXPECT_EQ(std::filesystem::exists(Manifest()), c.manifestKept) << label;
    }
}

TEST_F(StartupCheckTest, KeptDownloadedCodeIsNeverRunAndThePackagedApplicationStarts) {
    Lay("version=2010004\n" + codeCrc + "\n");
    const Ref<AssemblyLoader> loader = Spawn<AssemblyLoader>("Launcher");
    std::optional<TypeRef> answered;
    loader->AssemblyLoadedCb = [&](TypeRef type) { answered = type; };
    ASSERT_TRUE(RunUntil([&] { return answered.has_value(); }));
    EXPECT_FALSE(*answered);
    EXPECT_FALSE(loader->GameType());
    EXPECT_EQ(loader->AssemblyError(), " load game  assembly failed...");
    EXPECT_TRUE(std::filesystem::exists(GameEnvironment::AssemblyPath())) << "the check kept it";
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, testing::Contains(" load game  assembly failed..."));
    EXPECT_THAT(errors, testing::Not(testing::Contains(testing::HasSubstr("cannot be opened"))))
        << "a code file is no bundle, and reading it is no fault";
}

TEST_F(StartupCheckTest, WithoutCodeTheLoaderSaysSo) {
    Lay(std::nullopt);
    std::filesystem::remove(GameEnvironment::AssemblyPath());
    const Ref<AssemblyLoader> loader = Spawn<AssemblyLoader>("Launcher");
    bool answered = false;
    loader->AssemblyLoadedCb = [&](TypeRef type) {
        answered = true;
        EXPECT_FALSE(type);
    };
    int checkerAdded = -1;
    int answeredAt = -1;
    ASSERT_TRUE(RunUntil([&] {
        if (checkerAdded < 0 && loader->sceneObject().GetComponent<AssetChecker>()) {
            checkerAdded = Time::FrameCount();
        }
        if (answered && answeredAt < 0) {
            answeredAt = Time::FrameCount();
        }
        return answered;
    }));
    EXPECT_EQ(loader->AssemblyError(), "Assembly file not exist");
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), " wait for asset check complete... "),
              answeredAt - checkerAdded)
        << "one line for every frame waited";
}

TEST_F(StartupCheckTest, AReaderThatGoesAwayMidLoadEndsItsTransfer) {
    std::atomic<bool> asked = false;
    std::atomic<bool> peerLeft = false;
    const ScriptedServer server([&](ScriptedConnection& connection) {
        ReceivedRequest request;
        if (connection.ReadRequest(request)) {
            asked = true;
            peerLeft = !connection.ReadRequest(request);
        }
    });
    const Ref<ZqPlugins::AssetBundleLoader> reader = Spawn<ZqPlugins::AssetBundleLoader>("Reader");
    bool answered = false;
    reader->LoadAssetBundleAsync(server.Url("/code"))->OnLoadedCB = [&](std::optional<Bytes>, std::string) {
        answered = true;
    };
    ASSERT_TRUE(RunUntil([&] { return asked.load(); }));
    Destroy(Ref<SceneObject>(reader->sceneObject()));
    EXPECT_TRUE(RunUntil([&] { return peerLeft.load(); }, 5));
    EXPECT_FALSE(answered);
}

} // namespace
} // namespace Testing
