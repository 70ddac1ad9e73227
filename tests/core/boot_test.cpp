#include "core/utils/text/pattern.h"
#include "render/texture_2d.h"
#include "runtime/text.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using testing::HasSubstr;

/// The player booted from the framework's content and a tiny game whose first stage is one colour.
class BootTest : public EngineTest {
protected:
    BootTest() {
        const std::filesystem::path game = SourceFolder() / "tests/core/boot_run";
        Pack({{"bundles/luascript/Init.lua", ReadFile(game / "Init.lua")},
              {"bundles/luascript/FirstStage.lua", ReadFile(game / "FirstStage.lua")},
              {"bundles/luascript/FirstPanelBehaviour.lua", ReadFile(game / "FirstPanelBehaviour.lua")},
              {"bundles/ui/first/FirstPanel.template", ReadFile(game / "FirstPanel.template")},
              {"bundles/scene/firststage/FirstStage.scene", ReadFile(game / "FirstStage.scene")}},
             {SourceFolder() / "content/base"});
    }

    /// Runs the player for that many frames of 1/30 s and answers its framework log.
    std::string Play(int frames, const std::string& shot) {
        const CommandResult run =
            RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 " +
                       (BuildFolder() / "bin" / "pelindra").string() +
                       " --headless --size 180x320 --step 0.0333333 --frames " + std::to_string(frames) +
                       " --package " + (scratch / "package").string() + " --data " +
                       (scratch / "data").string() + " --screenshot " + shot);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::string log;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch / "data")) {
            if (entry.is_regular_file() && entry.path().parent_path().parent_path().filename() == "log") {
                log += ReadFile(entry.path());
            }
        }
        return log;
    }

    static Color Centre(const std::string& shot) {
        const std::string file = ReadFile(shot);
        const auto texture = New<Texture2D>();
        EXPECT_TRUE(texture->LoadImage(Bytes(file.begin(), file.end())));
        return texture->GetPixel(texture->Width() / 2, texture->Height() / 2);
    }

    /// The frame of the first log line that holds the text, or -1.
    static int FrameOf(const std::string& log, const std::string& text) {
        const ZqFrame::Pattern line(R"(\(\d+\.\d\d\)(\d+)#: )");
        for (const std::string& entry : Split(log, "\n")) {
            if (entry.find(text) == std::string::npos) {
                continue;
            }
            if (const auto match = line.Search(entry)) {
                return std::stoi((*match)[1]);
            }
        }
        return -1;
    }
};

TEST_F(BootTest, TheFirstStageShowsAfterTheSplashServicesAndVm) {
    const std::string shot = (scratch / "stage.png").string();
    const std::string log = Play(180, shot);
    const int servicesEnd = FrameOf(log, "SystemManager: Initialize end");
    const int vmUp = FrameOf(log, "ULuaManager:StartMain main is Called");
    const int shown = FrameOf(log, "[Stage]FirstStage is shown");
    const int splashGone = FrameOf(log, "the splash has gone");
    ASSERT_GT(servicesEnd, 0) << log;
    ASSERT_GT(vmUp, 0) << log;
    // The stage waits for the company logo's three and a half seconds.
    EXPECT_GT(shown, 105) << log;
    EXPECT_GT(shown, std::max(servicesEnd, vmUp));
    EXPECT_GT(splashGone, shown);
    EXPECT_THAT(log, testing::Not(HasSubstr("failed to load")));

    // The stage's panel covers the screen, the splash no longer does.
    const Color centre = Centre(shot);
    EXPECT_NEAR(centre.r, 0x2e / 255.0f, 0.02f);
    EXPECT_NEAR(centre.g, 0x7d / 255.0f, 0.02f);
    EXPECT_NEAR(centre.b, 0x32 / 255.0f, 0.02f);
}

} // namespace
} // namespace Testing
