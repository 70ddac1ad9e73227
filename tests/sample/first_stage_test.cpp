/*
 * Plays the sample with the documentation's example stage packed over it, and checks that its
 * greeting opens by key and by tap, counts up, and leaves the lobby drawn as before. The fixture's
 * constructor supplies the extra files, and its helpers feed keys and read single pixels from
 * screenshots. The pixel taken before the first greeting is the measure for those taken after each
 * closing.
 */
#include "canvas/text.h"
#include "core/services/services.h"
#include "input/input.h"
#include "render/graphics.h"
#include "render/texture_2d.h"
#include "sample/sample_game.h"
#include "shell/stages/stage_runner.h"

namespace Testing {
namespace {

using namespace Engine;

/// The example stage of docs/first-stage.md, packed over the sample as the page tells a reader to.
class FirstStageTest : public SampleGameTest {
protected:
    FirstStageTest() : SampleGameTest(ReadFiles(SourceFolder() / "docs/first-stage")) {}

    // Runs a frame before the capture, so the picture shows the present state of the scene and not
    // that of an earlier frame.
    static Color PixelAt(Vector2 point) {
        RunFrames();
        const Ref<Texture2D> shot = ScreenCapture::CaptureScreenshotAsTexture();
        return shot->GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
    }

    // Down and up fall in separate frames, so a script that polls keys once a frame can see both.
    static void Press(KeyCode key) {
        Input::FeedKey(key, true);
        RunFrames();
        Input::FeedKey(key, false);
        RunFrames();
    }
};

TEST_F(FirstStageTest, TheLobbysButtonPressedFromItsScriptOrTappedOpensAGreetingThatClosesByItsButton) {
    // The runner is tested for null because this wait begins at boot, and the button alone is not
    // enough, since it may exist while its stage is still loading.
    ASSERT_TRUE(RunUntil([] {
        const auto runner = ZqFrame::Services::getStageRunner().As<ZqFrame::StageRunner>();
        return SceneObject::Find("Greet") && runner && !runner->IsLoading();
    }));
    RunFrames(10);
    // A tenth of the width in from the left edge, at middle height, to read the button's own
    // colour away from its centre.
    const Vector2 button = ScreenPoint("Greet", {0.1f, 0.5f});
    const Color green = PixelAt(button);
    EXPECT_GT(green.g, green.r + 0.3f) << "the button is drawn";

    // The first through the script, the second by a tap.
    for (int greeting = 1; greeting <= 2; ++greeting) {
        // The number in the message continues from 1 to 2 across both ways of opening, so each
        // press must count exactly once.
        if (greeting == 1) {
            Press(KeyCode::F2);
        } else {
            Tap("Greet");
        }
        ASSERT_TRUE(
            RunUntil([] { return static_cast<bool>(SceneObject::Find("GreetingPopup(Clone)/Message")); }));
        EXPECT_EQ(TextOf("GreetingPopup(Clone)/Message"),
                  "Hello, greeting number " + std::to_string(greeting) + "!");
        Tap("GreetingPopup(Clone)/Close");
        ASSERT_TRUE(RunUntil([] { return !SceneObject::Find("GreetingPopup(Clone)"); })) << greeting;
        RunFrames(10);
        const Color after = PixelAt(button);
        EXPECT_NEAR(after.g, green.g, 0.02f) << "the lobby is drawn again after greeting " << greeting;
        EXPECT_NEAR(after.r, green.r, 0.02f);
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

} // namespace
} // namespace Testing
