/*
 * Checks text at two levels. Some tests run a TextGenerator alone and look at its lines, vertices
 * and glyph map; others draw Text components and count bright pixels. Several deal with the
 * texture a font shares among the texts that use it: when it grows, the coordinates of glyphs
 * already laid out no longer fit and have to be renewed. A glyph takes four vertices, from the
 * upper left to the upper right, lower right and lower left, and the vertex indexes in the tests
 * follow from that.
 */
#include "canvas/text.h"
#include "render/drawing_fixture.h"
#include "render/graphics.h"
#include "runtime/text.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Testing {
namespace {

using namespace Engine;

class TextTest : public DrawingTest {
protected:
    static Ref<Text> MakeText(Transform& parent, Vector2 position, Vector2 size, const std::string& content,
                              int fontSize = 24) {
        auto text = MakeRect(parent, position, size, "Text")->sceneObject().AddComponent<Text>();
        text->SetFontSize(fontSize);
        text->SetText(content);
        return text;
    }

    /// The bright pixels inside and outside a block of the shot.
    static std::pair<int, int> CountInk(const Texture2D& shot, Rect block) {
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < shot.Height(); ++y) {
            for (int x = 0; x < shot.Width(); ++x) {
                if (PixelAt(shot, x, y).g > 128) {
                    (block.Contains({static_cast<float>(x), static_cast<float>(y)}) ? inside : outside) += 1;
                }
            }
        }
        return {inside, outside};
    }

    // With the pivot at zero, positions count from the lower left corner of the extents, so in a
    // box 200 wide a right-aligned text ends near x 200.
    static TextGenerationSettings Settings(Vector2 extents, TextAnchor anchor = TextAnchor::UpperLeft) {
        TextGenerationSettings settings;
        settings.font = Font::Default();
        settings.fontSize = 20;
        settings.generationExtents = extents;
        settings.pivot = {0, 0};
        settings.textAnchor = anchor;
        return settings;
    }
};

TEST_F(TextTest, EnglishAndChineseDrawInsideTheirRectangles) {
    const Ref<Canvas> canvas = MakeOverlay();
    MakeText(canvas->transform(), {10, 140}, {180, 40}, "Pelindra");
    MakeText(canvas->transform(), {10, 60}, {180, 40}, "骰子游戏");

    const Ref<Texture2D> shot = DrawFrame();
    const auto [english, strayEnglish] = CountInk(*shot, {10, 140, 180, 40});
    const auto [chinese, strayChinese] = CountInk(*shot, {10, 60, 180, 40});
    EXPECT_GT(english, 200);
    EXPECT_GT(chinese, 400);
    // Ink outside one block must be exactly the ink inside the other, so not a pixel lies outside
    // both.
    EXPECT_EQ(strayEnglish, chinese);
    EXPECT_EQ(strayChinese, english);
    // Both texts are drawn in a single call, although they use different scripts.
    EXPECT_EQ(canvas->DrawCallCount(), 1);
}

TEST_F(TextTest, LinesWrapAtSpacesAndBetweenChineseCharactersAndAlign) {
    TextGenerator generator;
    struct Case {
        std::string text;
        float width;
        int lines;
    };
    // At size 20 a Chinese character is about 20 wide, so 45 holds two and six characters make
    // three lines. A word wider than the line, like the last one, is broken inside.
    const Case cases[] = {
        {"one two three", 1000, 1}, {"one two three", 70, 3}, {"one\ntwo", 1000, 2},
        {"骰子骰子骰子", 45, 3},    {"Unbreakable", 80, 2},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(generator.Populate(c.text, Settings({c.width, 1000})));
        EXPECT_EQ(generator.LineCount(), c.lines) << c.text << " in " << c.width;
    }

    generator.Populate("ab", Settings({200, 100}, TextAnchor::UpperRight));
    // Vertex 5 is the upper right corner of the second glyph, so its x is the end of the line.
    const float right = generator.Verts()[5].position.x;
    generator.Populate("ab", Settings({200, 100}, TextAnchor::MiddleCenter));
    const float middle = generator.Verts()[5].position.x;
    EXPECT_NEAR(right, 200, 3);
    EXPECT_GT(middle, 95);
    EXPECT_LT(middle, 120);

    generator.Populate("one\ntwo\nthree", Settings({200, 50}));
    // A height of 50 has room for two lines of size 20, so the third is dropped.
    EXPECT_EQ(generator.LineCount(), 2);
}

TEST_F(TextTest, TagsColourSizeAndReserveQuadsAndTheMapFindsGlyphs) {
    TextGenerator generator;
    generator.Populate("a<color=#ff0000>b</color><size=40>c</size><quad size=30 width=2/>d",
                       Settings({1000, 1000}));
    // Only a, b, c, the quad and d take vertices; the tags take none.
    ASSERT_EQ(generator.VertexCount(), 5 * 4);
    EXPECT_EQ(generator.Verts()[4].color, Color32(255, 0, 0));
    EXPECT_EQ(generator.Verts()[0].color, Color32(255, 255, 255));
    // Vertices 8 to 11 are the c at size 40 and 0 to 3 the a at size 20. Upper minus lower corner
    // gives their heights.
    const float tall = generator.Verts()[8].position.y - generator.Verts()[11].position.y;
    const float plain = generator.Verts()[0].position.y - generator.Verts()[3].position.y;
    EXPECT_GT(tall, plain * 1.5f);
    // The quad is size times width wide, 30 * 2 = 60. Its alpha of zero keeps the space free
    // without drawing anything.
    EXPECT_NEAR(generator.Verts()[13].position.x - generator.Verts()[12].position.x, 60, 1e-3);
    EXPECT_EQ(generator.Verts()[12].color.a, 0);

    const std::vector<int>& glyphs = generator.GlyphOfCharacter();
    EXPECT_EQ(glyphs.front(), 0);
    // The map has an entry for each character of the source text, with -1 inside a tag. The colour
    // tag takes indexes 1 to 15, so b stands at 16 and is glyph 1.
    EXPECT_EQ(glyphs[1], -1);
    EXPECT_EQ(glyphs[16], 1);
    EXPECT_EQ(glyphs.back(), 4);

    generator.Populate("<nope>x", Settings({1000, 1000}));
    // An unknown tag is plain text, so all 7 characters are drawn.
    EXPECT_EQ(generator.VertexCount(), 7 * 4);
}

TEST_F(TextTest, BoldTextDrawsWithTheBoldFace) {
    const Ref<Canvas> canvas = MakeOverlay();
    const Ref<Text> text = MakeText(canvas->transform(), {10, 80}, {180, 40}, "Dice");
    const int plain = CountInk(*DrawFrame(), {0, 0, Size, Size}).first;
    text->SetFontStyle(FontStyle::Bold);
    const int bold = CountInk(*DrawFrame(), {0, 0, Size, Size}).first;
    // Bold must bring over a quarter more ink. The textures differ too, because the bold face is a
    // font of its own.
    EXPECT_GT(bold, plain * 5 / 4);
    EXPECT_NE(text->MainTexture(), Font::Default()->MainTexture());
}

TEST_F(TextTest, StyledTextsAreLaidOutAgainWhenTheirFacesTextureGrows) {
    const Ref<Canvas> canvas = MakeOverlay();
    for (const FontStyle style : {FontStyle::Bold, FontStyle::Italic}) {
        const Ref<Text> text = MakeText(canvas->transform(), {10, 80}, {180, 40}, "Throw");
        text->SetFontStyle(style);
        const Ref<Texture2D> before = DrawFrame();
        const Ref<Font>& face = text->FontInUse();
        ASSERT_NE(face, Font::Default());

        // Other texts in the same face fill its texture until it grows.
        const int size = face->MainTexture()->Width();
        TextGenerationSettings settings = Settings({4000, 400});
        settings.font = face;
        settings.fontSize = 120;
        TextGenerator filler;
        // Glyphs already in the texture take no new room, so each round asks for 20 characters not
        // used before. The limit of 2000 ends the loop if the texture never grows, and the assert
        // after it then fails.
        for (char16_t first = u'一'; face->MainTexture()->Width() == size && first < u'一' + 2000;
             first += 20) {
            std::u16string block;
            for (char16_t glyph = first; glyph < first + 20; ++glyph) {
                block += glyph;
            }
            filler.Populate(Utf16::ToUtf8(block), settings);
        }
        ASSERT_GT(face->MainTexture()->Width(), size);

        const Ref<Texture2D> after = DrawFrame();
        int changed = 0;
        for (int y = 80; y < 120; ++y) {
            for (int x = 10; x < 190; ++x) {
                // Counts the pixels of the label's rectangle that changed between bright and dark.
                changed += (PixelAt(*before, x, y).g > 128) != (PixelAt(*after, x, y).g > 128) ? 1 : 0;
            }
        }
        EXPECT_EQ(changed, 0) << "the label reads as it did, style " << static_cast<int>(style);
        // The label is removed so that it does not show in the next style's shots.
        DestroyImmediate(Ref<SceneObject>(&text->sceneObject()));
    }
}

TEST_F(TextTest, GlyphsKeepTheirInkWhenTheFontTextureGrowsWhileATextIsLaidOut) {
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    const auto font = New<Font>(Bytes(std::istreambuf_iterator<char>(file), {}), "DejaVuSans");
    // The fallback supplies the Chinese characters at the end of the text.
    font->AddFallback(Font::Default());
    const int firstSize = font->MainTexture()->Width();
    TextGenerationSettings settings = Settings({4000, 400});
    settings.font = font;
    settings.fontSize = 120;
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    const std::string text = "Pelindra0123456789骰子";
    TextGenerator generator;
    ASSERT_TRUE(generator.Populate(text, settings));
    const Texture2D& texture = *font->MainTexture();
    // The test means something only if the texture grew during that one Populate call.
    ASSERT_GT(texture.Width(), firstSize);

    // Every quad, the first ones measured before the texture grew too, covers ink of the grown texture.
    const std::vector<UIVertex> laidOut = generator.Verts();
    ASSERT_EQ(laidOut.size() % 4, 0u);
    for (std::size_t quad = 0; quad < laidOut.size(); quad += 4) {
        // Finds the box around the quad's texture coordinates from all four corners, so it does
        // not matter which way round the glyph lies in the texture.
        Vector2 low = laidOut[quad].uv0;
        Vector2 high = low;
        for (std::size_t corner = 1; corner < 4; ++corner) {
            low = {std::min(low.x, laidOut[quad + corner].uv0.x),
                   std::min(low.y, laidOut[quad + corner].uv0.y)};
            high = {std::max(high.x, laidOut[quad + corner].uv0.x),
                    std::max(high.y, laidOut[quad + corner].uv0.y)};
        }
        int ink = 0;
        // Coordinates run from 0 to 1, so they shift when the texture grows: pixel 256 is 0.5 of
        // 512 but 0.25 of 1024. The width scales both axes here, which takes a square texture for
        // granted.
        const auto size = static_cast<float>(texture.Width());
        for (auto y = static_cast<int>(low.y * size); y < static_cast<int>(high.y * size); ++y) {
            for (auto x = static_cast<int>(low.x * size); x < static_cast<int>(high.x * size); ++x) {
                ink += texture.Pixels()[static_cast<std::size_t>(y) * texture.Width() + x].a > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 100) << "quad " << quad / 4;
    }

    // The second run finds its glyphs in the texture, so nothing grows and the coordinates must
    // come out the same.
    ASSERT_TRUE(generator.Populate(text, settings));
    ASSERT_EQ(generator.Verts().size(), laidOut.size());
    for (std::size_t vertex = 0; vertex < laidOut.size(); ++vertex) {
        EXPECT_EQ(generator.Verts()[vertex].uv0, laidOut[vertex].uv0) << "vertex " << vertex;
    }
}

TEST_F(TextTest, AFontRemembersABoundedNumberOfCharactersThatNoFaceHas) {
    // The supplementary private use area, which no installed face draws.
    constexpr int First = 0xF0000;
    constexpr int Count = 40'000;
    const Ref<Font>& font = Font::Default();
    CharacterInfo info;
    for (int codePoint = First; codePoint < First + Count; ++codePoint) {
        font->GetCharacterInfo(codePoint, info, 12);
    }
    // The info is that of the last character asked for. One that no face has reports index 0 and
    // an advance of half the size, 12 / 2 = 6.
    EXPECT_EQ(info.index, 0);
    EXPECT_EQ(info.advance, 6);
    // Fewer than 20000 of the 40000 may be remembered. The first one, asked again, must still be
    // reported as missing, and a real character must still be found.
    EXPECT_LT(font->RememberedCharacters(), static_cast<std::size_t>(Count / 2));
    EXPECT_FALSE(font->GetCharacterInfo(First, info, 12));
    EXPECT_TRUE(font->GetCharacterInfo('A', info, 12));
}

TEST_F(TextTest, PreferredSizeFollowsTheText) {
    const Ref<Canvas> canvas = MakeOverlay();
    const Ref<Text> text = MakeText(canvas->transform(), {0, 0}, {60, 30}, "short");
    const float shortWidth = text->PreferredWidth();
    text->SetText("a good deal longer");
    EXPECT_GT(text->PreferredWidth(), shortWidth * 2);
    // In a rectangle 60 wide the longer text wraps, so its height must exceed two lines of size
    // 24.
    EXPECT_GT(text->PreferredHeight(), 24 * 2);
}

} // namespace
} // namespace Testing
