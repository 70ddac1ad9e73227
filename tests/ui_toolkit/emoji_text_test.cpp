/*
 * Follows emoji from the content string to the screen: the component swaps each known emoji for a
 * one-character placeholder, notes where it stood, and lays an image over that character once the
 * text has been laid out. Image positions are therefore compared with the text generator only
 * after frames have run. The resource supplies the sprites by emoji key, and the fixture gives
 * each usable key its own colour so that a pixel tells which image was drawn. The last test covers
 * the input field, which filters typed text by itself.
 */
#include "canvas/graphic_raycaster.h"
#include "canvas/text.h"
#include "input/event_system.h"
#include "input/input.h"
#include "render/drawing_fixture.h"
#include "runtime/text.h"
#include "ui/text/input_field_ex.h"
#include "ui/text/zq_emoji_resource.h"
#include "ui/text/zq_emoji_text.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame::Item;

/// An emoji text 180 by 80 at (10, 60) on black; the resource knows a grinning face (red), a flag of two
/// code points (blue) and a digit followed by the emoji selector (green). Its image template is anchored
/// at its upper left corner.
class EmojiTextTest : public DrawingTest {
protected:
    EmojiTextTest() {
        const Ref<Canvas> canvas = MakeOverlay();
        MakeImage(canvas->transform(), {0, 0}, {200, 200}, Color::Black());
        resourceObject = New<SceneObject>("Emoji");
        resource = resourceObject->AddComponent<ZqEmojiResource>();
        const Ref<RectTransform> face = New<SceneObject>("Face")->AddComponent<RectTransform>();
        face->SetPivot({0, 1});
        resource->imagePrefab = face->sceneObject().AddComponent<Image>();
        // A name lists code points in hexadecimal, joined by hyphens. The last two entries have to
        // be left out, the first of them for its name and the other because its key is taken;
        // their near-black would show if one were used.
        resource->sprites = {Named({255, 0, 0}, "1f600"), Named({0, 0, 255}, "1f1e8-1f1f3"),
                             Named({0, 255, 0}, "31-fe0f"), Named({9, 9, 9}, "not-hex"),
                             Named({9, 9, 9}, "1f600")};
        const Ref<RectTransform> rect = MakeRect(canvas->transform(), {10, 60}, {180, 80}, "Text");
        rect->SetPivot({0, 1});
        // The pivot is now the upper left corner, so the anchored position names that corner: 60 +
        // 80 = 140.
        rect->SetAnchoredPosition({10, 140});
        text = rect->sceneObject().AddComponent<Text>();
        text->SetFontSize(24);
        emoji = rect->sceneObject().AddComponent<ZqEmojiText>();
        emoji->emojiRes = resource;
    }

    static Ref<Sprite> Named(Color32 colour, std::string name) {
        Ref<Sprite> sprite = MakeFramedSprite(8, 0, colour, colour);
        sprite->SetName(std::move(name));
        return sprite;
    }

    std::string Display(const std::string& input, int limit,
                        std::vector<ZqEmojiText::PosStringTuple>* out = nullptr) {
        std::vector<ZqEmojiText::PosStringTuple> placements;
        const std::string shown = emoji->convertToDisplayText(input, placements, limit);
        if (out) {
            *out = placements;
        }
        return shown;
    }

    Ref<SceneObject> resourceObject;
    Ref<ZqEmojiResource> resource;
    Ref<Text> text;
    Ref<ZqEmojiText> emoji;
};

TEST_F(EmojiTextTest, KnownEmojiBecomePlaceholdersTheLongestKeyFirst) {
    std::vector<ZqEmojiText::PosStringTuple> placements;
    EXPECT_EQ(Display("ab 😀", 0, &placements), "ab \u2001");
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_EQ(placements[0].pos, 2) << "its index, 3, less the one space";
    EXPECT_EQ(placements[0].emoji, "😀");

    struct Case {
        std::string input;
        int limit;
        std::string shown;
    };
    // A limit of 0 means none. Otherwise one character more than the limit is kept, so 3 turns
    // abcde into abcd, and an emoji counts as one: five faces at limit 2 give three placeholders.
    // Only the digit 1 has a key, so its selector goes into the placeholder while the 2 keeps its
    // own.
    for (const Case& c : {Case{"🇨🇳!", 0, "\u2001!"}, Case{"1\uFE0F\u20E3", 0, "\u2001\u20E3"},
                          Case{"2\uFE0F\u20E3", 0, "2\uFE0F\u20E3"}, Case{"plain", 0, "plain"},
                          Case{"abcde", 3, "abcd"}, Case{"😀😀😀😀😀", 2, "\u2001\u2001\u2001"}}) {
        EXPECT_EQ(Display(c.input, c.limit), c.shown) << c.input;
    }
    EXPECT_EQ(resource->GetSpriteDict().size(), 3u) << "a bad name and a taken key are left out";
    EXPECT_EQ(resource->GetSpriteByEmojiKey("😀")->Name(), "1f600");
}

TEST_F(EmojiTextTest, EmojiImagesCoverTheirPlaceholdersAfterSpacesAndChineseText) {
    emoji->SetEmojiContent("骰子 😀 ab 🇨🇳\nx 1\uFE0F");
    EXPECT_EQ(emoji->GetEmojiContent(), "骰子 😀 ab 🇨🇳\nx 1\uFE0F");
    RunFrames();
    const Ref<Texture2D> shot = DrawFrame();
    ASSERT_EQ(emoji->faces.size(), 3u);
    const std::vector<Color32> colours = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
    // The generator's characters are looked up by UTF-16 unit; byte positions would drift, as each
    // Chinese character here takes three bytes. In units the placeholders stand at 3, 8 and 12.
    const std::u16string units = Utf16::FromUtf8(text->GetText());
    std::size_t face = 0;
    for (std::size_t at = 0; at < units.size(); ++at) {
        if (units[at] != ZqEmojiText::emSpace) {
            continue;
        }
        const Image& image = *emoji->faces[face].Lock()->GetComponent<Image>();
        EXPECT_EQ(image.rectTransform().AnchoredPosition(),
                  text->CachedTextGenerator().Characters()[at].cursorPos)
            << face;
        const auto world = image.rectTransform().GetWorldCorners();
        const Vector2 middle = {(world[0].x + world[2].x) / 2, (world[0].y + world[2].y) / 2};
        EXPECT_THAT(PixelAt(*shot, int(middle.x), int(middle.y)), IsColor(colours[face])) << face;
        EXPECT_EQ(image.rectTransform().SizeDelta(), Vector2(23, 23));
        ++face;
    }
    EXPECT_EQ(face, 3u);
}

TEST_F(EmojiTextTest, AnEmQuadTypedInTheContentIsNotTakenForAnEmoji) {
    // The typed em quad is the same character as the placeholder and stands at index 0; the face
    // belongs at index 3, after a space and the x. A search for the first placeholder character
    // would put it at 0.
    emoji->SetEmojiContent("\u2001 x😀");
    RunFrames();
    ASSERT_EQ(text->GetText(), "\u2001 x\u2001");
    ASSERT_EQ(emoji->faces.size(), 1u);
    const Image& image = *emoji->faces[0].Lock()->GetComponent<Image>();
    EXPECT_EQ(image.rectTransform().AnchoredPosition(),
              text->CachedTextGenerator().Characters()[3].cursorPos);
    EXPECT_NE(image.rectTransform().AnchoredPosition(),
              text->CachedTextGenerator().Characters()[0].cursorPos);
}

TEST_F(EmojiTextTest, ContentSetWhileInactiveIsPlacedAfterTheNextActivation) {
    emoji->SetEmojiContent("😀 and 😀");
    RunFrames(2);
    ASSERT_EQ(emoji->faces.size(), 2u);
    // Kept to see that the object itself is destroyed, not just dropped from the list.
    const Ref<SceneObject> old = emoji->faces[0].Lock();

    emoji->sceneObject().SetActive(false);
    // While inactive, new content still clears the old images, but new ones wait for activation.
    emoji->SetEmojiContent("no faces now");
    RunFrames(2);
    EXPECT_TRUE(emoji->faces.empty()) << "the old images do not stay over the new text";
    EXPECT_FALSE(old) << "destroyed";

    emoji->SetEmojiContent("🇨🇳 back");
    RunFrames(2);
    EXPECT_TRUE(emoji->faces.empty());
    emoji->sceneObject().SetActive(true);
    RunFrames(2);
    ASSERT_EQ(emoji->faces.size(), 1u);
    EXPECT_EQ(emoji->faces[0].Lock()->GetComponent<Image>()->GetSprite()->Name(), "1f1e8-1f1f3");
}

TEST_F(EmojiTextTest, TheInputFieldRefusesCharactersBeyondTheBasicPlane) {
    New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
    const Ref<Image> box = MakeImage(text->GetCanvas()->transform(), {10, 10}, {180, 40}, Color::White());
    box->sceneObject().SetActive(false);
    const Ref<InputFieldEx> field = box->sceneObject().AddComponent<InputFieldEx>();
    const Ref<Text> label =
        MakeRect(box->transform(), {0, 0}, {180, 40}, "Label")->sceneObject().AddComponent<Text>();
    field->SetTextComponent(label);
    box->sceneObject().SetActive(true);
    field->ActivateInputField();
    RunFrames();
    // The grinning face is U+1F600, above U+FFFF, and is refused; the smiley is U+263A and stays,
    // as does the Chinese character.
    Input::FeedText("a😀b☺骰");
    RunFrames();
    EXPECT_EQ(field->GetText(), "ab☺骰");
}

} // namespace
} // namespace Testing
