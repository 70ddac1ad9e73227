/*
 * Puts grey and tint components on a panel and checks how they recolour the graphics below it and
 * later put the earlier colours and materials back. They reach images, texts and shadow effects,
 * an inactive image included, but leave the image that carries a mask alone. Checks read either
 * component values or pixels of a drawn frame. The last test leaves recolouring aside and looks at
 * the mesh and the pixels that a gradient and an outline give a text.
 */
#include "bundle/resources.h"
#include "canvas/mask.h"
#include "canvas/mesh_effect.h"
#include "canvas/text.h"
#include "render/drawing_fixture.h"
#include "ui/effects/better_outline.h"
#include "ui/effects/gradient.h"
#include "ui/effects/zq_color.h"
#include "ui/effects/zq_gray.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// A panel with a red image, a mask with a blue image, an inactive green child and a yellow text with a
/// gradient, a black shadow and a white outline, on a black screen.
class ColorEffectsTest : public DrawingTest {
protected:
    ColorEffectsTest() {
        Pack({}, {SourceFolder() / "content/base"});
        const Ref<Canvas> canvas = MakeOverlay();
        MakeImage(canvas->transform(), {0, 0}, {200, 200}, Color::Black());
        panel = MakeImage(canvas->transform(), {10, 10}, {180, 180}, Color(0, 0, 0, 0));
        red = MakeImage(panel->transform(), {10, 10}, {60, 60}, Color::Red());
        mask = MakeImage(panel->transform(), {100, 10}, {60, 60}, Color::Blue());
        mask->sceneObject().AddComponent<Mask>();
        hidden = MakeImage(panel->transform(), {10, 100}, {20, 20}, Color::Green());
        hidden->sceneObject().SetActive(false);
        text = MakeRect(panel->transform(), {40, 100}, {140, 60}, "Text")->sceneObject().AddComponent<Text>();
        text->SetText("Dice");
        text->SetFontSize(30);
        text->SetColor(Color::Yellow());
        // Only the gradient is put on the text here; a test that needs a shadow or an outline adds
        // it itself.
        gradient = text->sceneObject().AddComponent<ZqPlugins::Gradient>();
        gradient->topColor = {255, 255, 0, 255};
        gradient->bottomColor = {255, 128, 0, 255};
    }

    Ref<Image> panel;
    Ref<Image> red;
    Ref<Image> mask;
    Ref<Image> hidden;
    Ref<Text> text;
    Ref<ZqPlugins::Gradient> gradient;
};

TEST_F(ColorEffectsTest, GreyOnAndOffGivesTheFirstFrameBack) {
    text->sceneObject().AddComponent<Shadow>()->SetEffectColor(Color::Blue());
    // Drawn before the grey component exists, as the frame that switching off has to give back
    // pixel for pixel.
    const Ref<Texture2D> before = DrawFrame();
    const Ref<ZqGray> gray = panel->sceneObject().AddComponent<ZqGray>();
    gray->imageGrayMaterial = Resources::Load<Material>("UIGray");
    ASSERT_TRUE(gray->imageGrayMaterial);
    gray->SetenableGray(true);
    const Ref<Texture2D> grey = DrawFrame();
    const Color32 inRed = PixelAt(*grey, 50, 50);
    EXPECT_EQ(inRed.r, inRed.g);
    EXPECT_EQ(inRed.g, inRed.b);
    // Red's weight in the usual brightness sum is 0.299, and 0.299 * 255 is about 76.
    EXPECT_NEAR(inRed.r, 76, 2) << "the brightness of red";
    EXPECT_THAT(PixelAt(*grey, 140, 40), IsColor({0, 0, 255})) << "the mask's image stays";
    EXPECT_EQ(text->GetColor(), gray->textGrayColor);
    EXPECT_EQ(text->GetComponent<Shadow>()->EffectColor(), gray->textGrayColor);
    EXPECT_EQ(gradient->topColor, Color32(gray->textGrayColor));
    EXPECT_EQ(hidden->GetMaterial(), gray->imageGrayMaterial) << "inactive children too";

    gray->setGray(false);
    const Ref<Texture2D> after = DrawFrame();
    EXPECT_EQ(after->Pixels(), before->Pixels());
    EXPECT_EQ(red->GetMaterial(), Graphic::DefaultGraphicMaterial());
}

TEST_F(ColorEffectsTest, ATintCapturesEachValueOnceAndWhiteGivesThemBack) {
    const Ref<ZqColor> tint = panel->sceneObject().AddComponent<ZqColor>();
    tint->SetenableColor(true);
    EXPECT_EQ(red->GetColor(), Color::Red()) << "white tints nothing";
    // The tint replaces the colour and does not multiply it: red times grey would leave green and
    // blue at 0.
    tint->setColor(Color::Gray());
    EXPECT_EQ(red->GetColor(), Color::Gray());
    EXPECT_EQ(hidden->GetColor(), Color::Gray());
    EXPECT_EQ(mask->GetColor(), Color::Blue());
    EXPECT_EQ(text->GetColor(), Color::Gray());

    tint->SetenableColor(false);
    EXPECT_EQ(red->GetColor(), Color::Red());
    // This change comes while the tint is off. The later switch-on does not capture again, so
    // white gives back red, not this green.
    red->SetColor(Color::Green());
    tint->SetenableColor(true);
    tint->setColor(Color::White());
    EXPECT_EQ(red->GetColor(), Color::Red()) << "the colour of the first capture";
    EXPECT_EQ(text->GetColor(), Color::Yellow());
    EXPECT_EQ(gradient->bottomColor, Color32(255, 128, 0, 255));
}

TEST_F(ColorEffectsTest, AnOutlineThatIsAlsoTheFirstShadowIsRestored) {
    struct Case {
        bool outlineFirst;
    };
    // The outline also counts as a shadow-type effect. When it comes first it is both the outline
    // and the first shadow, so a second capture must not save the tint's red as its own colour;
    // the real shadow then stays black. When the shadow comes first, both turn red.
    for (const Case c : {Case{true}, Case{false}}) {
        const Ref<Text> label =
            MakeRect(panel->transform(), {0, 0}, {50, 20}, "Label")->sceneObject().AddComponent<Text>();
        Ref<BetterOutline> outline;
        Ref<Shadow> shadow;
        if (c.outlineFirst) {
            outline = label->sceneObject().AddComponent<BetterOutline>();
            shadow = label->sceneObject().AddComponent<Shadow>();
        } else {
            shadow = label->sceneObject().AddComponent<Shadow>();
            outline = label->sceneObject().AddComponent<BetterOutline>();
        }
        outline->SetEffectColor(Color::White());
        shadow->SetEffectColor(Color::Black());
        const Ref<ZqColor> tint = label->sceneObject().AddComponent<ZqColor>();
        tint->setColor(Color::Red());
        tint->SetenableColor(true);
        EXPECT_EQ(outline->EffectColor(), Color::Red()) << c.outlineFirst;
        EXPECT_EQ(shadow->EffectColor(), c.outlineFirst ? Color::Black() : Color::Red())
            << "only the first shadow-type effect is the shadow";
        tint->SetenableColor(false);
        EXPECT_EQ(outline->EffectColor(), Color::White()) << c.outlineFirst;
        EXPECT_EQ(shadow->EffectColor(), Color::Black()) << c.outlineFirst;
    }
}

TEST_F(ColorEffectsTest, AnOutlineDrawsOffsetCopiesAndAGradientRunsBottomToTop) {
    // White has full blue, so the text's own colour cannot pass either count below, which both
    // want blue under 40.
    text->SetColor(Color::White());
    text->sceneObject().AddComponent<BetterOutline>()->SetEffectDistance({2, 2});
    const Ref<Texture2D> shot = DrawFrame();
    // The generator keeps four vertices a quad. Four quads, for example, should end as 4 * 6 * 9 =
    // 216 mesh vertices.
    const int quads = static_cast<int>(text->CachedTextGenerator().Verts().size()) / 4;
    // The gradient hands on six vertices a quad, and the outline makes eight copies behind the text.
    EXPECT_EQ(static_cast<int>(text->MeshVertices().size()), quads * 6 * 9);
    int orange = 0;
    int yellow = 0;
    // The area is the text's rectangle, (50, 110) to (190, 170), with 10 pixels more on the low
    // sides of x and y. Green tells the gradient's two ends apart: 128 at the bottom, 255 at the
    // top.
    for (int y = 100; y < 170; ++y) {
        for (int x = 40; x < 190; ++x) {
            const Color32 pixel = PixelAt(*shot, x, y);
            orange += pixel.r > 200 && pixel.g > 100 && pixel.g < 170 && pixel.b < 40;
            yellow += pixel.r > 200 && pixel.g > 230 && pixel.b < 40;
        }
    }
    EXPECT_GT(orange, 5);
    EXPECT_GT(yellow, 5);
}

} // namespace
} // namespace Testing
