/*
 * Feeds pointer, button and text input to immediate mode controls, runs frames and checks what the
 * controls report or draw. Input takes effect only when a frame runs, so each step feeds first,
 * then calls RunFrames, then looks at the form. A last test checks pixels for the order and
 * colours of overlapping controls.
 */
#include "immediate/gui.h"
#include "input/input.h"
#include "render/drawing_fixture.h"

namespace Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;

/// A small form: a box, a button that counts its clicks and a field for a name of five characters.
struct Form : ScriptBehaviour {
    int clicks = 0;
    std::string name = "ab";
    // In the order of the calls below: 0 is the box, 1 the button and 2 the text field.
    std::vector<GuiControl> shown;

    void OnImmediateGui() override {
        Gui::Box({10, 10, 180, 180}, "Form");
        if (Gui::Button({20, 40, 100, 40}, "Go")) {
            ++clicks;
        }
        // The field keeps no text for the form: it is given the current name and returns the
        // edited one, which must be stored for the next pass.
        name = Gui::TextField({20, 100, 160, 30}, name, 5);
        shown = Gui::Controls();
    }
};

class GuiTest : public DrawingTest {
protected:
    /// Moves the pointer to a point measured from the top left corner, as the controls are placed.
    static void PointAt(float x, float y) { Input::FeedMouseMove({x, static_cast<float>(Size) - y}); }

    // Press and release get a frame each, so that the controls see the button down before it goes
    // up.
    static void Click() {
        Input::FeedMouseButton(0, true);
        RunFrames();
        Input::FeedMouseButton(0, false);
        RunFrames();
    }
};

TEST_F(GuiTest, AButtonIsClickedWhenThePointerIsLetGoOverItAfterAPressOnIt) {
    const Ref<Form> form = Spawn<Form>();
    // Inside the button, which spans 20 to 120 across and 40 to 80 down.
    PointAt(70, 60);
    RunFrames();
    ASSERT_EQ(form->shown.size(), 3u);
    EXPECT_TRUE(form->shown[1].isHovered && !form->shown[1].isActive);
    EXPECT_FALSE(form->shown[2].isHovered);

    Input::FeedMouseButton(0, true);
    RunFrames();
    EXPECT_TRUE(form->shown[1].isActive);
    EXPECT_EQ(form->clicks, 0);
    Input::FeedMouseButton(0, false);
    RunFrames();
    EXPECT_EQ(form->clicks, 1);
    EXPECT_FALSE(form->shown[1].isActive);

    // Pressed on it but let go elsewhere, it is not clicked; nor by a press that began elsewhere.
    Input::FeedMouseButton(0, true);
    RunFrames();
    // 150 is past the button's right edge at 120. The first round presses inside and lets go here,
    // the second presses here and lets go inside; the count stays at 1.
    PointAt(150, 60);
    Input::FeedMouseButton(0, false);
    RunFrames();
    Input::FeedMouseButton(0, true);
    RunFrames();
    PointAt(70, 60);
    Input::FeedMouseButton(0, false);
    RunFrames();
    EXPECT_EQ(form->clicks, 1);
}

TEST_F(GuiTest, ATextFieldTakesTheKeysWhenPressedAndEditsItsText) {
    const Ref<Form> form = Spawn<Form>();
    // No field has been pressed yet, so this text must go nowhere and not be kept for later.
    Input::FeedText("zz");
    RunFrames();
    EXPECT_EQ(form->name, "ab");

    PointAt(100, 115);
    Click();
    EXPECT_TRUE(form->shown[2].isActive);
    // Each row continues from the result before it. "ab" and "cdef" stop at five characters,
    // "abcde". "abc中é" is also five characters though eight bytes, and the last backspace removes
    // the two bytes of "é" together.
    const std::pair<std::string, std::string> typing[] = {
        {"cdef", "abcde"}, {"\b\b", "abc"}, {"\n\t", "abc"}, {"中é", "abc中é"}, {"\b", "abc中"}};
    for (const auto& [typed, expected] : typing) {
        Input::FeedText(typed);
        RunFrames();
        EXPECT_EQ(form->name, expected) << typed;
    }

    // Over the box but beside the button and the field, so the press takes the keys away from the
    // field.
    PointAt(150, 60);
    Click();
    Input::FeedText("x");
    RunFrames();
    EXPECT_EQ(form->name, "abc中");
    EXPECT_FALSE(form->shown[2].isActive);
}

/// Two overlapping boxes, the later one deeper, and a label.
struct Layers : ScriptBehaviour {
    void OnImmediateGui() override {
        GuiStyle plain = GuiStyle::Box();
        plain.background = Color::Red();
        Gui::SetDepth(0);
        Gui::Box({0, 0, 100, 100}, "", plain);
        plain.background = Color::Blue();
        Gui::SetDepth(1);
        Gui::Box({50, 50, 100, 100}, "", plain);
        Gui::SetDepth(0);
        Gui::SetColor({1, 1, 1, 0.5f});
        plain.background = Color::Green();
        Gui::Box({0, 150, 50, 50}, "", plain);
        // Back to white, or the label would be drawn half transparent like the green box.
        Gui::SetColor(Color::White());
        GuiStyle text = GuiStyle::Label();
        text.fontSize = 20;
        text.textColor = Color::Black();
        text.background = Color::White();
        Gui::Label({110, 160, 90, 40}, "Hi", text);
    }
};

TEST_F(GuiTest, ControlsAreDrawnOverTheFrameInTheirDepthOrder) {
    Spawn<Layers>();
    const Ref<Texture2D> shot = DrawFrame();
    // Rows count from the bottom of the shot.
    EXPECT_THAT(PixelAt(*shot, 25, 175), IsColor({255, 0, 0}));
    // With a frame 200 pixels high, row 125 is 75 from the top, where both boxes lie. Red has the
    // lower depth and covers blue, although blue was drawn later.
    EXPECT_THAT(PixelAt(*shot, 75, 125), IsColor({255, 0, 0}));
    EXPECT_THAT(PixelAt(*shot, 125, 75), IsColor({0, 0, 255}));
    // Green at half opacity over black: 255 × 0.5 is 127.5, which reads as 128.
    EXPECT_THAT(PixelAt(*shot, 25, 25), IsColor({0, 128, 0}));
    EXPECT_THAT(PixelAt(*shot, 190, 5), IsColor({255, 255, 255}));
    // The label fills the lowest 40 rows from column 110. Dark pixels are only counted, as the
    // exact shape of the letters depends on the font.
    int inked = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 110; x < 200; ++x) {
            inked += PixelAt(*shot, x, y).r < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 30);
}

} // namespace
} // namespace Testing
