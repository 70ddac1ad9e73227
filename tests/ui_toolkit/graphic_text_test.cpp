/*
 * Checks a text that reserves room for quad tags and lays child images over the reserved places.
 * One test compares each image with the glyph position the text generator reports and with the
 * pixels drawn. The other follows the same images through several texts to see when they are
 * switched off and reused. Both rely on the children standing in the order of the quads in the
 * text, and both let frames pass before reading the images.
 */
#include "render/drawing_fixture.h"
#include "runtime/text.h"
#include "ui/text/graphic_text.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame::Item;

/// A text 180 by 80 at (10, 60) on black, with a red, a wide blue and a green sprite to name.
class GraphicTextTest : public DrawingTest {
protected:
    GraphicTextTest() {
        canvas = MakeOverlay();
        MakeImage(canvas->transform(), {0, 0}, {200, 200}, Color::Black());
        text = MakeRect(canvas->transform(), {10, 60}, {180, 80}, "Text")
                   ->sceneObject()
                   .AddComponent<GraphicText>();
        text->SetFontSize(24);
        // A tag picks its sprite by the name after "sprite=", so the names matter here and the
        // order of the list does not. Blue is twice as wide as high, to show whether an image
        // keeps its sprite's shape.
        text->SpriteList = {Named(MakeFramedSprite(16, 0, {255, 0, 0}, {255, 0, 0}), "red"),
                            Named(Wide({0, 0, 255}), "blue"),
                            Named(MakeFramedSprite(16, 0, {0, 255, 0}, {0, 255, 0}), "green")};
    }

    static Ref<Sprite> Named(Ref<Sprite> sprite, std::string name) {
        sprite->SetName(std::move(name));
        return sprite;
    }

    /// 32 by 16 pixels of one colour.
    static Ref<Sprite> Wide(Color32 colour) {
        auto texture = New<Texture2D>(32, 16);
        texture->SetPixels32(std::vector<Color32>(32 * 16, colour));
        return Sprite::Create(texture, {0, 0, 32, 16}, {0.5f, 0.5f}, 100, SpriteMeshType::FullRect);
    }

    std::vector<Ref<Image>> Images() const {
        std::vector<Ref<Image>> images;
        // Children that are switched off are listed too, so the size of the result tells whether
        // an image was destroyed or merely hidden.
        for (int child = 0; child < text->transform().ChildCount(); ++child) {
            images.push_back(text->transform().GetChild(child).sceneObject().GetComponent<Image>());
        }
        return images;
    }

    /// The middle of an image on the screen.
    static Vector2 MiddleOf(const Image& image) {
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
        const auto corners = image.rectTransform().GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    Ref<Canvas> canvas;
    Ref<GraphicText> text;
};

TEST_F(GraphicTextTest, SpritesCoverTheirPlaceholdersAfterSpacesAndChineseText) {
    text->SetText("骰子 <quad sprite=red size=24 /> ab <quad sprite=blue size=24 />\nnext <quad sprite=green "
                  "size=24 />");
    const Ref<Texture2D> shot = DrawFrame();
    const std::vector<Ref<Image>> images = Images();
    ASSERT_EQ(images.size(), 3u);
    const std::vector<UIVertex>& glyphs = text->CachedTextGenerator().Verts();
    const std::vector<int>& glyphOf = text->CachedTextGenerator().GlyphOfCharacter();
    const std::string source = text->GetText();
    // Listed in the order of the quads in the text, because the loop uses one counter for both the
    // image and its colour.
    const std::vector<Color32> colours = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
    int quad = 0;
    for (std::size_t at = source.find("<quad"); at != std::string::npos;
         at = source.find("<quad", at + 1), ++quad) {
        // find gives a byte offset, while the glyph table is indexed by UTF-16 units. The first
        // tag follows two Chinese characters of three bytes each and a space, so it starts at byte
        // 7 but at unit 3.
        const int glyph = glyphOf[static_cast<std::size_t>(Utf16::Length(source.substr(0, at)))];
        // Each glyph owns four consecutive vertices, and the fourth lies on its left edge. Glyph
        // 5, for example, starts at vertex 20 and is read at 23.
        const Vector3 left = glyphs[static_cast<std::size_t>(glyph) * 4 + 3].position;
        const Image& image = *images[static_cast<std::size_t>(quad)];
        EXPECT_NEAR(image.rectTransform().AnchoredPosition().x, left.x, 0.01f) << quad;
        const Vector2 middle = MiddleOf(image);
        EXPECT_THAT(PixelAt(*shot, int(middle.x), int(middle.y)),
                    IsColor(colours[static_cast<std::size_t>(quad)]))
            << quad << " at " << middle.x << "," << middle.y;
    }
    EXPECT_FLOAT_EQ(images[0]->rectTransform().SizeDelta().x, 24 * GraphicText::SizeFactor);
    // The blue sprite is 32 by 16, so a width of 24 gives a height of 12 before the factor.
    EXPECT_FLOAT_EQ(images[1]->rectTransform().SizeDelta().y, 12 * GraphicText::SizeFactor)
        << "the sprite's shape";
    // Unit 3 is where the first tag starts. Vertices 0 and 2 are opposite corners, so when they
    // coincide the quad has no area.
    EXPECT_EQ(text->MeshVertices()[static_cast<std::size_t>(glyphOf[3]) * 4].position,
              text->MeshVertices()[static_cast<std::size_t>(glyphOf[3]) * 4 + 2].position)
        << "the reserved glyph draws nothing";
}

TEST_F(GraphicTextTest, ImagesAreKeptSwitchedOffAFrameAfterTheirQuadsGoAndReusedWhenTheyCome) {
    text->SetText("<quad sprite=red size=20 /><quad sprite=blue size=20 />");
    RunFrames(2);
    const std::vector<Ref<Image>> made = Images();
    ASSERT_EQ(made.size(), 2u);
    text->SetText("plain <quad sprite=green size=10 /><quad sprite=nothing size=10 /> ");
    // Checked before a frame has run: the new text alone switches no image off.
    EXPECT_TRUE(made[1]->sceneObject().ActiveSelf());
    RunFrames(2);
    EXPECT_EQ(made[0]->GetSprite()->Name(), "green");
    EXPECT_EQ(made[1]->GetSprite()->Name(), "blue") << "a name not in the list leaves the image as it was";
    // The tag lacks the space before its slash, so it does not count as a quad and both images
    // have to go off.
    text->SetText("no quads, nor <quad sprite=red size=20/> without its space");
    EXPECT_TRUE(made[0]->sceneObject().ActiveSelf());
    RunFrames(1);
    EXPECT_FALSE(made[0]->sceneObject().ActiveSelf());
    EXPECT_FALSE(made[1]->sceneObject().ActiveSelf());
    EXPECT_EQ(Images().size(), 2u) << "never destroyed";

    // One quad needs one image: the first child is switched on again with a new sprite, and the
    // second stays off.
    text->SetText("<quad sprite=red size=20 />");
    RunFrames(2);
    EXPECT_TRUE(made[0]->sceneObject().ActiveSelf());
    EXPECT_EQ(made[0]->GetSprite()->Name(), "red");
    EXPECT_FALSE(made[1]->sceneObject().ActiveSelf());
}

} // namespace
} // namespace Testing
