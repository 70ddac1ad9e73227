/*
 * Plays the sample from the table onward and checks what a player would see: totals, labels, the
 * history pop-up, the quit dialog and the debug overlay. Most tests call RunUntilTheTable first,
 * act through Tap, Throw or fed keys, and then compare scene objects or screenshot pixels. Waits
 * on objects appearing or vanishing come before the checks, because pop-ups open and close over
 * several frames. The last test runs the player binary and judges its output, log files and
 * screenshot.
 */
#include "canvas/canvas.h"
#include "canvas/canvas_group.h"
#include "canvas/rect_transform.h"
#include "canvas/text.h"
#include "core/services/services.h"
#include "host/application.h"
#include "host/window.h"
#include "input/input.h"
#include "lua_host/vm/u_lua_manager.h"
#include "media/dice/result_play_back.h"
#include "render/graphics.h"
#include "render/texture_2d.h"
#include "sample/sample_game.h"
#include "scene/scene_manager.h"
#include "shell/stages/stage_runner.h"
#include "ui/popups/blur_background.h"

#include <algorithm>
#include <array>

namespace Testing {
namespace {

using namespace Engine;
using ZqFrame::ResultPlayBack;

TEST_F(SampleGameTest, TheTableFollowsTheSplashAndATapThrowsDiceThatLandOnTheTotalShown) {
    ASSERT_TRUE(RunUntilTheTable());
    EXPECT_FALSE(SceneObject::Find("Splash"));
    // The dice that roll in with the table are not a throw, so no total is shown for them.
    EXPECT_EQ(TextOf("Score/Total"), "");

    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(Throw()) << round;
        // Gives the score's entry animation time to end before its scale and opacity are read
        // below.
        RunFrames(20);
        const std::array<int, 3> faces = {FaceUp(0), FaceUp(1), FaceUp(2)};
        // FaceUp gives 0 for a die that lies tilted, so the lower bound of 1 also demands that
        // each die rests flat.
        ASSERT_THAT(faces, testing::Each(testing::AllOf(testing::Ge(1), testing::Le(6)))) << round;
        // The text is held against the faces as the dice really lie: faces 2, 5 and 6 need "13"
        // here and "2 · 5 · 6" below.
        EXPECT_EQ(TextOf("Score/Total"), std::to_string(faces[0] + faces[1] + faces[2])) << round;
        EXPECT_EQ(TextOf("Score/Faces"), std::to_string(faces[0]) + " · " + std::to_string(faces[1]) + " · " +
                                             std::to_string(faces[2]));
        // The total has sprung up to its size and is fully seen.
        const Ref<SceneObject> score = SceneObject::Find("Score");
        EXPECT_NEAR(score->transform().LocalScale().x, 1, 1e-3f);
        EXPECT_NEAR(score->GetComponent<CanvasGroup>()->Alpha(), 1, 1e-3f);
    }
}

TEST_F(SampleGameTest, TheThrowLabelReadsTheSameAfterEveryThrow) {
    ASSERT_TRUE(RunUntilTheTable());
    // The bold label's face fills its texture as totals and faces of new sizes are drawn.
    const auto label = [] {
        // Lets the button and the score come to rest, so that an animation under way is not taken
        // for a changed label.
        RunFrames(30);
        const Ref<Texture2D> shot = ScreenCapture::CaptureScreenshotAsTexture();
        std::vector<Color> pixels;
        // Samples a grid over the button, finer across than down, leaving out its outer twentieth
        // at the left and the first row's edge.
        for (float y = 0.05f; y < 1; y += 0.05f) {
            for (float x = 0.05f; x < 1; x += 0.02f) {
                const Vector2 point = ScreenPoint("Throw", {x, y});
                pixels.push_back(shot->GetPixel(static_cast<int>(point.x), static_cast<int>(point.y)));
            }
        }
        return pixels;
    };
    const std::vector<Color> before = label();
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(Throw()) << round;
        const std::vector<Color> after = label();
        // The loop below indexes both lists with one counter, so their lengths must agree first.
        ASSERT_EQ(after.size(), before.size());
        int changed = 0;
        for (std::size_t at = 0; at < after.size(); ++at) {
            const float difference = std::abs(after[at].r - before[at].r) +
                                     std::abs(after[at].g - before[at].g) +
                                     std::abs(after[at].b - before[at].b);
            // The three channels' differences are added up, so 0.04 in each makes 0.12 and counts
            // as a change, while 0.03 in each makes 0.09 and does not.
            changed += difference > 0.1f ? 1 : 0;
        }
        EXPECT_EQ(changed, 0) << "after throw " << round + 1;
    }
}

TEST_F(SampleGameTest, TheLastThrowsShowNewestFirstInABlurredPopUpThatClosesByItsButton) {
    ASSERT_TRUE(RunUntilTheTable());
    Tap("History");
    // No throw has been made yet, so the pop-up must show its empty notice; the roll on arrival
    // does not enter the history.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(SceneObject::Find("HistoryPopup(Clone)/Empty")); }));
    Tap("Close");
    ASSERT_TRUE(RunUntil([] { return !SceneObject::Find("HistoryPopup(Clone)"); }));

    std::vector<std::string> totals;
    for (int round = 0; round < 8; ++round) {
        ASSERT_TRUE(Throw()) << round;
        // Inserting at the front keeps the totals newest first, the order in which the rows are
        // compared.
        totals.insert(totals.begin(), TextOf("Score/Total"));
    }
    Tap("History");
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(SceneObject::Find("HistoryPopup(Clone)/List")); }));
    RunFrames(3);
    EXPECT_FALSE(SceneObject::Find("HistoryPopup(Clone)/Empty"));
    // Behind it the table is a blurred still.
    const auto blurs = SceneObject::FindComponents(TypeOf<ZqFrame::BlurBackground>(), false);
    // A blur counts if it is active in the scene and already has a texture, so a component that
    // exists but shows nothing does not pass.
    EXPECT_TRUE(std::ranges::any_of(blurs, [](const Ref<Component>& blur) {
        return blur->sceneObject().ActiveInHierarchy() && blur.As<ZqFrame::BlurBackground>()->RawTexture();
    }));

    // The rows in view, top first, hold the throws newest first; a page holds six of the eight.
    std::vector<Ref<SceneObject>> rows;
    for (const Ref<SceneObject>& row : SceneObject::Find("HistoryPopup(Clone)/List/Content")->Children()) {
        // Inactive rows are passed over, as they are not on view and could hold anything.
        if (row->ActiveSelf()) {
            rows.push_back(row);
        }
    }
    // Sorted by height, greatest y first, because the order of the children need not be the order
    // on the screen.
    std::ranges::sort(rows, std::greater(),
                      [](const Ref<SceneObject>& row) { return row->transform().Position().y; });
    ASSERT_GE(rows.size(), 6u);
    // With eight throws, row 0 must begin with "#8 " and row 5 with "#3 ". The space after the
    // number keeps a longer number with the same first digits from matching.
    for (std::size_t row = 0; row < 6; ++row) {
        const Transform& shown = rows[row]->transform();
        EXPECT_EQ(shown.Find("Total")->GetComponent<Text>()->GetText(), totals[row]) << row;
        EXPECT_THAT(shown.Find("Faces")->GetComponent<Text>()->GetText(),
                    testing::StartsWith("#" + std::to_string(8 - row) + " "));
    }
    Tap("Close");
    EXPECT_TRUE(RunUntil([] { return !SceneObject::Find("HistoryPopup(Clone)"); }));
}

TEST_F(SampleGameTest, TheTablesScreenIsDrawnAgainOnceThePopUpHasClosed) {
    ASSERT_TRUE(RunUntilTheTable());
    // Beside the button's label, on its own colour.
    const Vector2 point = ScreenPoint("Throw", {0.1f, 0.5f});
    // The point is worked out once, before the pop-up opens, so both readings come from the same
    // pixel.
    const auto pixel = [point] {
        RunFrames();
        const Ref<Texture2D> shot = ScreenCapture::CaptureScreenshotAsTexture();
        return shot->GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
    };
    const Color before = pixel();
    // The colour is checked first, since a screen that was blank both before and after would pass
    // the comparison at the end.
    EXPECT_GT(before.r, before.g + 0.15f) << "the button is amber";
    EXPECT_GT(before.g, before.b + 0.3f);

    ASSERT_TRUE(Throw());
    Tap("History");
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(SceneObject::Find("HistoryPopup(Clone)/List")); }));
    // The pop-up stays open for some frames, so the table has really been covered before it is
    // closed again.
    RunFrames(10);
    Tap("Close");
    ASSERT_TRUE(RunUntil([] { return !SceneObject::Find("HistoryPopup(Clone)"); }));
    RunFrames(10);
    const Color after = pixel();
    EXPECT_NEAR(after.r, before.r, 0.02f);
    EXPECT_NEAR(after.g, before.g, 0.02f);
    EXPECT_NEAR(after.b, before.b, 0.02f);
}

TEST_F(SampleGameTest, EscapeAsksWhetherToQuitAndF1ShowsTheDebugOverlay) {
    ASSERT_TRUE(RunUntilTheTable());
    // The key is held for a frame before its release, so press and release are seen as two
    // separate events.
    const auto press = [](KeyCode key) {
        Input::FeedKey(key, true);
        RunFrames();
        Input::FeedKey(key, false);
        RunFrames();
    };
    press(KeyCode::F1);
    EXPECT_TRUE(SceneObject::Find("DebugCanvas"));
    RunFrames(40);
    press(KeyCode::F1);
    // The same key hides the overlay again, so the first press must not leave it standing.
    EXPECT_FALSE(SceneObject::Find("DebugCanvas"));

    RunFrames(40);
    press(KeyCode::Escape);
    ASSERT_TRUE(
        RunUntil([] { return static_cast<bool>(SceneObject::Find("Dialog_Confirm_Cancel_UI(Clone)")); }));
    EXPECT_EQ(TextOf("Dialog_Confirm_Cancel_UI(Clone)/content"), "Leave the table?");
    Tap("Dialog_Confirm_Cancel_UI(Clone)/cancel");
    ASSERT_TRUE(RunUntil([] { return !SceneObject::Find("Dialog_Confirm_Cancel_UI(Clone)"); }));
    // Cancelling must leave no exit code requested; the dialog is then opened a second time to
    // confirm, which requests code 0.
    EXPECT_FALSE(Application::RequestedExitCode());

    RunFrames(40);
    press(KeyCode::Escape);
    ASSERT_TRUE(
        RunUntil([] { return static_cast<bool>(SceneObject::Find("Dialog_Confirm_Cancel_UI(Clone)")); }));
    Tap("Dialog_Confirm_Cancel_UI(Clone)/confirm");
    EXPECT_EQ(Application::RequestedExitCode(), 0);
}

/// The packed sample in the player itself, with no display.
using SamplePlayerTest = EngineTest;

TEST_F(SamplePlayerTest, ThePlayerShowsTheTableAfterTheSplashAndLogsNoError) {
    const std::string shot = (scratch / "table.png").string();
    // The 300 frames of 0.02 s make 6 s of game time, by whose end the splash must have given way
    // to the table.
    const CommandResult run = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 " +
                                         (BuildFolder() / "bin/pelindra").string() +
                                         " --headless --size 180x320 --step 0.02 --frames 300 --data " +
                                         (scratch / "data").string() + " --screenshot " + shot);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The search minds case and covers the whole output, so the word "error" in a harmless message
    // would fail the test too.
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("error")));
    EXPECT_THAT(run.output, testing::HasSubstr("PlayBack Frame:"));

    std::string log;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch / "data")) {
        // Takes files that lie exactly one folder below a folder named "log", such as log/a/b.txt,
        // wherever that is under the data folder.
        if (entry.is_regular_file() && entry.path().parent_path().parent_path().filename() == "log") {
            log += ReadFile(entry.path());
        }
    }
    EXPECT_THAT(log, testing::HasSubstr("[Stage]Table is shown"));
    const std::string file = ReadFile(shot);
    const auto picture = New<Texture2D>();
    ASSERT_TRUE(picture->LoadImage(Bytes(file.begin(), file.end())));
    // Across the middle of the screen the felt shows, not the splash. The first roll lands the dice at
    // random, and they may hide any single point of it.
    int felt = 0;
    int points = 0;
    // Steps through x = 10, 15, up to 170 at half the picture's height of 320, which makes 33
    // points.
    for (int x = 10; x <= 170; x += 5, ++points) {
        const Color pixel = picture->GetPixel(x, 160);
        // A point counts as felt when green leads red by more than 0.15 and blue by more than 0.1.
        felt += pixel.g > pixel.r + 0.15f && pixel.g > pixel.b + 0.1f ? 1 : 0;
    }
    // With 33 points the half rounds down to 16, so at least 17 must show felt.
    EXPECT_GT(felt, points / 2);
}

} // namespace
} // namespace Testing
