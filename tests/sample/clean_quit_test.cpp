#include "core/services/services.h"
#include "core/system/zq_application.h"
#include "host/application.h"
#include "hot_update/update_fixtures.h"
#include "net/download/http_download_service.h"
#include "platform_bridge/native/native.h"
#include "sample/sample_game.h"
#include "shell/game/lua_game_system.h"
#include "shell/stages/stage_runner.h"
#include "support/child_body.h"

#include <cstdlib>

namespace Testing {
namespace {

using namespace Engine;

/// The sample, which quits in the middle of some work; the test below runs it in a process of its own.
class CleanQuitChild : public SampleGameTest {
protected:
    /// Quits as a script does and runs the frame in which the player sees it; the fixture then shuts the
    /// frame loop down as the player does.
    static void Quit() {
        ZqFrame::ZqApplication::Quit(0);
        RunFrames();
        EXPECT_EQ(Application::RequestedExitCode(), 0);
    }
};

PELINDRA_CHILD_BODY(CleanQuitChild, QuitMidway) {
    const char* moment = std::getenv("PELINDRA_QUIT_DURING");
    ASSERT_TRUE(moment) << "The parent names the moment to quit at.";
    ASSERT_TRUE(RunUntilTheTable());
    if (std::string(moment) == "download") {
        const std::string content = RandomText(4 * 1'048'576, 3);
        RangeServer server(content, 16 * 1024, std::chrono::milliseconds(20));
        ZqFrame::Native::SetReportedAvailableSize(std::int64_t{1} << 40);
        const auto service = New<ZqFrame::HttpDownloadService>();
        int received = 0;
        service->startDownloadService(
            server.Url(), (scratch / "package.zip").string(), 0, 4, {},
            [&received](int downloaded, int, int) { received = downloaded; }, {}, nullptr, 0.02f,
            Crc32(AsBytes(content)));
        ASSERT_TRUE(RunUntil([&received] { return received > 0; }));
        Quit();
    } else {
        // The lobby's stage is not there, so the table loads again: its scene, its bundles and its assets.
        ZqLua::LuaGameSystem::Instance()->ShowLuaStage("Table", true);
        RunFrames(2);
        ASSERT_TRUE(ZqFrame::Services::getStageRunner().As<ZqFrame::StageRunner>()->IsLoading());
        Quit();
    }
}

using CleanQuit = EngineTest;

TEST_F(CleanQuit, QuittingDuringADownloadOrAStageLoadEndsWithCodeZeroAndNoReport) {
    for (const std::string moment : {"download", "load"}) {
        const CommandResult run =
            RunCommand("env PELINDRA_QUIT_DURING=" + moment + " " + ChildBodies::Naming("QuitMidway") + " " +
                       std::filesystem::read_symlink("/proc/self/exe").string() + " 2>&1");
        EXPECT_EQ(run.exitCode, 0) << moment << "\n" << run.output;
        EXPECT_THAT(run.output, testing::HasSubstr("[  PASSED  ] 1 test")) << moment;
        EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("Sanitizer"))) << moment;
        EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("runtime error"))) << moment;
    }
}

} // namespace
} // namespace Testing
