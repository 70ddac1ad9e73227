/*
 * Checks a number drawn as a row of sprite images, one per character, and the component that
 * counts such a number up. The fixture names each sprite after its digit, so Shown can read the
 * row back as text, and gives each digit its own width, so a wrong sprite also changes the
 * measured size. The object starts switched off, which lets a test choose its settings before the
 * row is first built. After each new value a frame has to run before the row is read.
 */
#include "canvas/canvas_group.h"
#include "canvas/layout_group.h"
#include "render/drawing_fixture.h"
#include "ui/text/image_text.h"
#include "ui/text/image_text_num_scroll_ani.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame::Item;

/// Ten digit sprites, each a pixel wider than the one before (digit d is 10 + d wide and 20 high), on an
/// object with a horizontal layout of spacing 2 and padding 3 on each side.
class ImageTextTest : public DrawingTest {
protected:
    ImageTextTest() {
        canvas = MakeOverlay();
        root = Ref<SceneObject>(&MakeRect(canvas->transform(), {0, 0}, {10, 10}, "Number")->sceneObject());
        const Ref<HorizontalLayoutGroup> layout = root->AddComponent<HorizontalLayoutGroup>();
        layout->SetSpacing(2);
        layout->SetPadding({3, 3, 3, 3});
        // The layout places the images but leaves their sizes alone, so the width of each sprite
        // shows in the total.
        layout->SetChildControlWidth(false);
        layout->SetChildControlHeight(false);
        root->SetActive(false);
        text = root->AddComponent<ImageText>();
        for (int digit = 0; digit < 10; ++digit) {
            auto texture = New<Texture2D>(10 + digit, 20);
            auto sprite = Sprite::Create(texture, {0, 0, 10.0f + static_cast<float>(digit), 20});
            sprite->SetName(std::to_string(digit));
            text->sprites.push_back(sprite);
        }
        // A character's place in this string is the index of its sprite in the list above.
        text->pattern = "0123456789";
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (int child = 0; child < root->transform().ChildCount(); ++child) {
            const SceneObject& object = root->transform().GetChild(child).sceneObject();
            const Ref<Image> image = object.GetComponent<Image>();
            // Images that are switched off are skipped, as cache mode keeps spare ones. A dash
            // marks an active child that has no sprite.
            if (object.ActiveSelf()) {
                shown.push_back(image && image->GetSprite() ? image->GetSprite()->Name() : "-");
            }
        }
        return shown;
    }

    Ref<Canvas> canvas;
    Ref<SceneObject> root;
    Ref<ImageText> text;
};

TEST_F(ImageTextTest, EachCharacterShowsTheSpriteAtItsPlaceInThePattern) {
    root->SetActive(true);
    text->SetValue("2024");
    RunFrames();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2", "0", "2", "4"}));
    // The digits are 12, 10, 12 and 14 wide, which makes 48; three gaps add 6 and the padding 6,
    // so 60. The height is 20 plus 3 above and below.
    EXPECT_EQ(root->GetComponent<RectTransform>()->SizeDelta(), Vector2(12 + 10 + 12 + 14 + 3 * 2 + 6, 26));
    EXPECT_EQ(root->transform().GetChild(3).sceneObject().Name(), "4");

    text->SetValue("7a");
    RunFrames();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"7", "-"})) << "a character without a sprite";
    EXPECT_EQ(root->transform().ChildCount(), 2) << "the surplus is destroyed";

    // Here "a" stands at index 14 while there are ten sprites, so it is found in the pattern but
    // has nothing to draw. "4" still finds sprite 4.
    text->pattern = "01234567890123a";
    text->SetValue("a4");
    RunFrames();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-", "4"})) << "past the sprites the pattern draws nothing";
}

TEST_F(ImageTextTest, CacheModeKeepsItsImagesAndCopiesTheFirstForNewPlaces) {
    text->useCacheImage = true;
    root->SetActive(true);
    text->SetValue("12");
    RunFrames();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "2"}));
    // The colour marks the first image, so that images added later can be recognised as copies of
    // it.
    text->images.front().Lock()->SetColor(Color::Red());
    text->SetValue("3456");
    RunFrames();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"3", "4", "5", "6"}));
    ASSERT_EQ(text->images.size(), 4u);
    // This image shows "5", so in cache mode the object's name does not follow the character it
    // shows, unlike in the test before.
    EXPECT_EQ(text->images[2].Lock()->sceneObject().Name(), "3");
    EXPECT_EQ(text->images[3].Lock()->GetColor(), Color::Red()) << "a copy of the first";
    text->SetValue("9");
    RunFrames();
    EXPECT_EQ(Shown(), std::vector<std::string>{"9"});
    EXPECT_EQ(root->transform().ChildCount(), 4) << "the rest are switched off, not destroyed";
}

TEST_F(ImageTextTest, TheNumberCountsUpAfterItsDelayAndStopsAtItsValue) {
    struct Case {
        std::string value;
        float duration;
        std::vector<std::string> halfway;
    };
    // A duration of 0 reaches the value at once, and "x1" is no number, so it is shown as it
    // stands instead of being counted.
    for (const Case& c : {Case{"80", 1, {"4", "0"}}, Case{"80", 0, {"8", "0"}}, Case{"x1", 1, {"-", "1"}}}) {
        const Ref<SceneObject> object(
            &MakeRect(canvas->transform(), {0, 0}, {10, 10}, "Count")->sceneObject());
        // Both components are added and filled in while the object is off, so the delay, the
        // duration and the final value are set before the count starts.
        object->SetActive(false);
        const Ref<ImageText> counted = object->AddComponent<ImageText>();
        counted->sprites = text->sprites;
        counted->pattern = text->pattern;
        counted->SetValue(c.value);
        const Ref<ImageTextNumScrollAni> count = object->AddComponent<ImageTextNumScrollAni>();
        count->delay = 0.5f;
        count->duration = c.duration;
        object->SetActive(true);
        RunFrames();
        ASSERT_TRUE(object->GetComponent<CanvasGroup>()) << c.value;
        // During the delay a canvas group with alpha 0 hides the number; its removal is the sign
        // that the delay is over.
        EXPECT_EQ(object->GetComponent<CanvasGroup>()->Alpha(), 0);
        RunFrames(15);
        EXPECT_FALSE(object->GetComponent<CanvasGroup>()) << "shown after the delay";
        RunFrames(15);
        std::vector<std::string> shown;
        for (int child = 0; child < object->transform().ChildCount(); ++child) {
            const Ref<Image> image = object->transform().GetChild(child).sceneObject().GetComponent<Image>();
            shown.push_back(image->GetSprite() ? image->GetSprite()->Name() : "-");
        }
        EXPECT_EQ(shown.size(), c.halfway.size()) << c.value << " after " << c.duration;
        // Halfway to 80 is about 40, but the exact number depends on the frame steps, so a range
        // is checked. For this case the listed digits serve just for their count.
        if (c.value == "80" && c.duration > 0) {
            EXPECT_GT(std::stoi(counted->value), 30);
            EXPECT_LT(std::stoi(counted->value), 60);
        } else {
            EXPECT_EQ(shown, c.halfway);
        }
        RunFrames(30);
        EXPECT_EQ(counted->value, c.value) << "it ends on its value";
    }
}

} // namespace
} // namespace Testing
