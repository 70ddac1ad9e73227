/*
 * Runs visual helpers for images, buttons, dropdowns and screenshots on a real canvas and compares
 * the values they leave behind. The timed effects are stepped by whole frames, so the expected
 * alpha or scale follows from the frame count. The two fading effects are added while their object
 * is inactive, so that they start at a known frame, on activation. The mouse press comes in
 * through the input feed and reaches the button by way of the event system and the canvas's
 * raycaster, both made by the fixture.
 */
#include "actions/driver/zq_action_behaviour.h"
#include "canvas/canvas_group.h"
#include "canvas/dropdown.h"
#include "canvas/graphic_raycaster.h"
#include "host/application.h"
#include "input/event_system.h"
#include "input/input.h"
#include "render/drawing_fixture.h"
#include "ui/effects/screen_shot_texture.h"
#include "ui/effects/ui_button_effect.h"
#include "ui/effects/ui_button_scale.h"
#include "ui/effects/ui_dropdown_ext.h"
#include "ui/effects/ui_image_alpha_effect.h"
#include "ui/effects/ui_vertex_lit_alpha_effect.h"

#include <cmath>
#include <filesystem>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// The action driver and a canvas under a real event system; frames are 1/30 s long.
class AlphaAndButtonEffectsTest : public DrawingTest {
protected:
    AlphaAndButtonEffectsTest() {
        Spawn<ZqAction::ZqActionBehaviour>("Actions");
        New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeOverlay();
        canvas->sceneObject().AddComponent<GraphicRaycaster>();
    }

    Ref<Canvas> canvas;
};

TEST_F(AlphaAndButtonEffectsTest, AnImageFadesInEasedAndTakesClicksWhenTheFadeEnds) {
    const Ref<Image> image = MakeImage(canvas->transform(), {0, 0}, {50, 50}, Color::White());
    // Switched off first, so that finding it on at the end shows that the effect did it.
    image->SetRaycastTarget(false);
    image->sceneObject().SetActive(false);
    image->sceneObject().AddComponent<UIImageAlphaEffect>();
    image->sceneObject().SetActive(true);
    const Ref<CanvasGroup> group = image->GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Alpha(), 0);
    // The expected value takes 7 elapsed frames of 15, or 0.5 s in all: 7/15 cubed is about 0.102,
    // and 128 times that is about 13 of 255.
    RunFrames(8);
    // Half-way through the cubic ease, an eighth of the way to 128.
    EXPECT_NEAR(group->Alpha() * 255, 128 * std::pow(7.0f / 15, 3), 3);
    EXPECT_FALSE(image->RaycastTarget());
    // 18 frames in all, past the 15 of the fade, so the alpha rests at 128 of 255.
    RunFrames(10);
    EXPECT_NEAR(group->Alpha(), 128.0f / 255, 0.01f);
    EXPECT_TRUE(image->RaycastTarget());
}

TEST_F(AlphaAndButtonEffectsTest, AMaterialAlphaRisesToItsTargetOverItsTime) {
    struct Case {
        int target;
        float alpha;
    };
    for (const Case c : {Case{255, 1}, Case{0, 0}, Case{51, 0.2f}}) {
        const Ref<Image> image = MakeImage(canvas->transform(), {0, 0}, {50, 50}, Color::White());
        // A copy for each case: the effect writes into the material, and the shared default would
        // carry one case's alpha into the next and into other graphics.
        const auto material = New<Material>(*Graphic::DefaultGraphicMaterial());
        image->SetMaterial(material);
        image->sceneObject().SetActive(false);
        // The target is given on a scale of 255, so 51 stands for 51 / 255 = 0.2. It is set before
        // activation starts the effect.
        image->sceneObject().AddComponent<UIVertexLitAlphaEffect>()->mainColorTo = c.target;
        image->sceneObject().SetActive(true);
        RunFrames(8);
        EXPECT_LT(material->GetColor("_Color").a, c.alpha + 0.001f);
        RunFrames(8);
        EXPECT_NEAR(material->GetColor("_Color").a, c.alpha, 1e-4) << c.target;
    }
}

TEST_F(AlphaAndButtonEffectsTest, AScreenshotReadsInsideItsViewWhateverTheOrigin) {
    const Ref<Camera> camera = New<SceneObject>("Camera")->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::Green());
    // The second area starts at (30, 20), yet its picture is still read from (0, 0) to (39, 29),
    // the last pixel of 40 by 30.
    for (const Rect rect : {Rect(0, 0, 40, 30), Rect(30, 20, 40, 30)}) {
        const Ref<Texture2D> shot = ScreenShotTexture::ScreenShot(camera, rect);
        ASSERT_EQ(shot->Width(), 40);
        ASSERT_EQ(shot->Height(), 30);
        for (const auto [x, y] : {std::pair{0, 0}, std::pair{39, 29}, std::pair{20, 15}}) {
            EXPECT_THAT(PixelAt(*shot, x, y), IsColor({0, 255, 0})) << rect.x << ": " << x << "," << y;
        }
    }
    // A width of 1e20 has to end in an ArgumentError, while one that is not a number gives a
    // picture one pixel wide, here even with a height of -1.
    EXPECT_THROW(ScreenShotTexture::ScreenShot(camera, Rect(0, 0, 1e20f, -1e20f)), ArgumentError);
    EXPECT_EQ(ScreenShotTexture::ScreenShot(camera, Rect(NAN, 5, NAN, -1))->Width(), 1);
    const std::filesystem::path file =
        std::filesystem::path(Application::PersistentDataPath()) / "Resources/ScreenShot/screenshot.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Application::DataPath()) / "Resources"))
        << "the package is left as it was";
    // The camera had no target before, and a screenshot may not leave one on it.
    EXPECT_EQ(camera->TargetTexture(), nullptr);
}

TEST_F(AlphaAndButtonEffectsTest, StringOptionsAreAddedBehindTheOnesThere) {
    const Ref<Dropdown> dropdown = MakeImage(canvas->transform(), {0, 0}, {50, 50}, Color::White())
                                       ->sceneObject()
                                       .AddComponent<Dropdown>();
    dropdown->AddOptions(std::vector<std::string>{"first"});
    // The 3 is not a string: it still becomes an option, with empty text, so the options after it
    // keep their positions.
    UIDropdownExt::AddDropDownStringOptions(dropdown, New<List>(std::vector<Value>{"two", 3, "four"}));
    std::vector<std::string> texts;
    for (const Ref<OptionData>& option : dropdown->Options()) {
        texts.push_back(option->text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "two", "", "four"}));
}

TEST_F(AlphaAndButtonEffectsTest, AButtonEffectSwitchedOnTwiceStillGivesBackTheButtonsOwnSprites) {
    const Ref<Sprite> own = MakeFramedSprite(8, 0, {1, 1, 1}, {1, 1, 1});
    const Ref<Sprite> ownPressed = MakeFramedSprite(8, 0, {2, 2, 2}, {2, 2, 2});
    const Ref<Sprite> lit = MakeFramedSprite(8, 0, {3, 3, 3}, {3, 3, 3});
    const Ref<Sprite> litPressed = MakeFramedSprite(8, 0, {4, 4, 4}, {4, 4, 4});
    const Ref<Image> image = MakeImage(canvas->transform(), {0, 0}, {50, 50}, Color::White());
    image->SetSprite(own);
    const Ref<Button> button = image->sceneObject().AddComponent<Button>();
    button->SetTargetGraphic(image);
    button->SetSpriteState({.highlightedSprite = nullptr,
                            .pressedSprite = ownPressed,
                            .selectedSprite = own,
                            .disabledSprite = nullptr});
    const Ref<SceneObject> glow = New<SceneObject>("Glow");
    glow->SetActive(false);
    const Ref<UIButtonEffect> effect = image->sceneObject().AddComponent<UIButtonEffect>();
    effect->EffectGameObj = glow;
    effect->ImgNormal = lit;
    effect->ImgPressed = litPressed;

    effect->SetActive(true);
    // A second switch-on finds the lit sprites in place; if it saved those as the button's own,
    // switching off could not bring the first ones back.
    effect->SetActive(true);
    EXPECT_EQ(image->GetSprite(), lit);
    EXPECT_EQ(button->GetSpriteState().pressedSprite, litPressed);
    EXPECT_EQ(button->GetSpriteState().selectedSprite, nullptr);
    EXPECT_TRUE(glow->ActiveSelf());
    effect->SetActive(false);
    EXPECT_EQ(image->GetSprite(), own);
    EXPECT_EQ(button->GetSpriteState().pressedSprite, ownPressed);
    EXPECT_EQ(button->GetSpriteState().selectedSprite, own);
    EXPECT_FALSE(glow->ActiveSelf());
}

TEST_F(AlphaAndButtonEffectsTest, APressedButtonShrinksAndSpringsBackOnRelease) {
    const Ref<Image> image = MakeImage(canvas->transform(), {50, 50}, {100, 100}, Color::White());
    const Ref<UIButtonScale> scale = image->sceneObject().AddComponent<UIButtonScale>();
    RunFrames();
    // No press came first and no event data is given; the scale has to stay at 1.
    scale->OnPointerUp(nullptr);
    RunFrames(3);
    EXPECT_FLOAT_EQ(image->transform().LocalScale().x, 1) << "a release without a press changes nothing";

    // The image covers (50, 50) to (150, 150), so this point is its centre.
    Input::FeedMouseMove({100, 100});
    Input::FeedMouseButton(0, true);
    RunFrames(3);
    EXPECT_FLOAT_EQ(image->transform().LocalScale().x, 0.9f);
    EXPECT_FLOAT_EQ(image->transform().LocalScale().y, 0.9f);
    Input::FeedMouseButton(0, false);
    RunFrames(3);
    EXPECT_FLOAT_EQ(image->transform().LocalScale().x, 1);
}

} // namespace
} // namespace Testing
