/*
 * Feeds link markup to a text and checks three things: the rich text it becomes, the places that
 * answer a press, and what a release sends out. Most tests draw a frame, find the link by its
 * colour with LinkInk and press at points measured from that block, so they do not depend on exact
 * font metrics. Messages and opened addresses are collected in the fixture's two lists, which a
 * test clears when it needs a fresh count. The last test works on a bare link record without
 * drawing.
 */
#include "canvas/graphic_raycaster.h"
#include "host/application.h"
#include "input/event_system.h"
#include "render/drawing_fixture.h"
#include "ui/text/hyper_text.h"

namespace Testing {
namespace {

using namespace Engine;

/// A link text 180 by 60 at (10, 100) under a real event system fed with mouse events; addresses that
/// would be opened are written down instead.
class HyperTextTest : public DrawingTest {
protected:
    HyperTextTest() {
        New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeOverlay();
        canvas->sceneObject().AddComponent<GraphicRaycaster>();
        // The background fills the canvas behind the text and must not take part in hit tests, so
        // that presses are left to the text.
        MakeImage(canvas->transform(), {0, 0}, {200, 200}, Color::Black())->SetRaycastTarget(false);
        const Ref<RectTransform> rect = MakeRect(canvas->transform(), {10, 100}, {180, 60}, "Link");
        // The object is off until the font size and offset are set, so the text is first switched
        // on with these values.
        rect->sceneObject().SetActive(false);
        text = rect->sceneObject().AddComponent<HyperText>();
        text->SetFontSize(20);
        text->Off = 0;
        rect->sceneObject().SetActive(true);
        text->NotifyMsg = [this](std::string value) { messagesSeen.push_back(value); };
        Application::SetUrlHandler([this](const std::string& url) { opened.push_back(url); });
    }

    // The handler is shared by the whole application and captures this fixture, so it has to be
    // removed before the fixture is gone.
    ~HyperTextTest() override { Application::SetUrlHandler(nullptr); }

    /// The screen block covered by pixels near the link colour.
    static Rect LinkInk(const Texture2D& shot) {
        // Starts beyond the last pixel, so the first match replaces it. The block runs from the
        // first to the last matching pixel index: columns 10 to 59 give a width of 49, not 50.
        Vector2 low = {Size, Size};
        Vector2 high;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const Color32 pixel = PixelAt(shot, x, y);
                // The link colour #92210D is (146, 33, 13). A letter's edge at half strength on
                // black is about (73, 16, 6) and still counts, while white or grey text fails on
                // green or blue.
                if (pixel.r > 60 && pixel.g < 40 && pixel.b < 30) {
                    low = {std::min(low.x, float(x)), std::min(low.y, float(y))};
                    high = {std::max(high.x, float(x)), std::max(high.y, float(y))};
                }
            }
        }
        return Rect::FromMinMax(low, high);
    }

    Ref<Canvas> canvas;
    Ref<HyperText> text;
    std::vector<std::string> messagesSeen;
    std::vector<std::string> opened;
};

TEST_F(HyperTextTest, MarkupBecomesColouredSpansAndEachLinkIsRemembered) {
    // The break tag vanishes, the space after it stays, and the backslash followed by n becomes a
    // real line break.
    text->Settext("<u><a click=1 msg=one>First</a></u> and<br/> <u><a click=1 msg=one>First</a></u>\\nnext");
    EXPECT_EQ(text->GetText(), "<color=#92210DFF>First</color> and <color=#92210DFF>First</color>\nnext");
    ASSERT_EQ(text->Links().size(), 2u) << "both occurrences were rewritten by the first replacement";
    EXPECT_EQ(text->Links()[0]->key, "msg");
    EXPECT_EQ(text->Links()[0]->value, "one");
    EXPECT_EQ(text->Links()[0]->length, 5);
    // Counted with the break tag gone but the link markup still there: the first link's markup is
    // 35 units long and " and " adds 5.
    EXPECT_EQ(text->Links()[1]->startIndex, 40) << "its place in the source, in UTF-16 units";
    // Each channel is multiplied by 0.7 and alpha is kept: 146, 33 and 13 become 102, 23 and 9,
    // which is 66, 17 and 09 in hex.
    EXPECT_EQ(HyperText::GetColorStr(HyperText::TintColor(HyperText::LinkColor, 0.7f)), "#661709FF");

    text->Settext("骰子 <u><a click=1 url=https://example.org/a>看</a></u>");
    ASSERT_EQ(text->Links().size(), 1u);
    // Two Chinese characters and a space are three units, though they take seven bytes.
    EXPECT_EQ(text->Links()[0]->startIndex, 3);
    EXPECT_EQ(text->Links()[0]->value, "https://example.org/a");
}

TEST_F(HyperTextTest, ALinkAnswersWhereItIsDrawnAndDarkensWhilePressed) {
    text->Settext("<u><a click=1 msg=hello>Press here</a></u> plain words");
    const Rect ink = LinkInk(*DrawFrame());
    ASSERT_GT(ink.width, 40) << "the link is drawn in its colour";

    Press(ink.Center());
    EXPECT_NE(text->GetText().find("#661709FF"), std::string::npos) << "the pressed tint shows";
    Release();
    EXPECT_EQ(messagesSeen, std::vector<std::string>{"hello"});
    EXPECT_EQ(text->GetText().find("#661709FF"), std::string::npos);

    Press({ink.XMax() + 60, ink.Center().y});
    Release();
    EXPECT_EQ(messagesSeen.size(), 1u) << "the plain words are no link";
}

TEST_F(HyperTextTest, UnderTheDefaultOffsetEveryDrawnLetterOfALinkAnswersAndNothingBesideIt) {
    // The fixture sets the offset to 0; this test puts 10 back, and words before the link make a
    // sideways shift of the answering area show up.
    text->Off = 10;
    text->Settext("Roll <u><a click=1 msg=hello>Press here</a></u> then wait");
    const Rect ink = LinkInk(*DrawFrame());
    ASSERT_GT(ink.width, 40);
    // The points lie one pixel inside either edge and in the middle, so an area shifted or too
    // narrow would miss at least one of them.
    for (const float x : {ink.x + 1, ink.Center().x, ink.XMax() - 1}) {
        messagesSeen.clear();
        Press({x, ink.Center().y});
        Release();
        EXPECT_EQ(messagesSeen, std::vector<std::string>{"hello"}) << "a press at " << x - ink.x;
    }
    messagesSeen.clear();
    // Each point lies a few units beyond the border: right of the link, left of it and above it.
    // The border itself belongs to the area that answers.
    for (const Vector2 beside : {Vector2(ink.XMax() + text->Border + 4, ink.Center().y),
                                 Vector2(ink.x - text->Border - 4, ink.Center().y),
                                 Vector2(ink.Center().x, ink.YMax() + text->Border + 6)}) {
        Press(beside);
        Release();
    }
    EXPECT_TRUE(messagesSeen.empty()) << "presses beside the link";
}

TEST_F(HyperTextTest, ALinkThatStartsALineAndWrapsAnswersOnlyOnItsOwnLetters) {
    text->Settext("<u><a click=1 msg=hello>Roll the three dice now</a></u> and then wait a while");
    // The block encloses both lines of the link. Its lower right corner therefore lies on the
    // plain words after the short second line, and its lower left corner on the link.
    const Rect ink = LinkInk(*DrawFrame());
    ASSERT_EQ(text->Links().size(), 1u);
    ASSERT_EQ(text->Links()[0]->rectList.size(), 2u) << "one rectangle a line";
    const Rect first = text->Links()[0]->rectList[0];
    const Rect second = text->Links()[0]->rectList[1];
    EXPECT_GT(first.y, second.YMax()) << "the second line lies below the first";
    // The gap of 20 keeps the press 4 units inside the block's right edge well clear of the link's
    // end on the second line.
    EXPECT_LT(second.XMax() + 20, first.XMax()) << "the link ends early on its second line";

    // The plain words to the right of the link's end on its second line.
    Press({ink.XMax() - 4, ink.y + 4});
    Release();
    EXPECT_TRUE(messagesSeen.empty());
    Press({ink.x + 4, ink.y + 4});
    Release();
    EXPECT_EQ(messagesSeen, std::vector<std::string>{"hello"}) << "the link's own letters on that line";
}

TEST_F(HyperTextTest, DraggingOffTheLinkBeforeTheReleaseFiresNothing) {
    text->Settext("<u><a click=1 msg=hello>Press here</a></u>");
    const Rect ink = LinkInk(*DrawFrame());
    Press(ink.Center());
    MoveTo({ink.Center().x, 20});
    EXPECT_EQ(text->GetText().find("#661709FF"), std::string::npos);
    Release();
    EXPECT_TRUE(messagesSeen.empty());

    Press(ink.Center());
    MoveTo({ink.Center().x, 20});
    MoveTo(ink.Center());
    // The text is replaced while the button is down and the pointer is back on the link. The
    // release must still report the link that was pressed, not the one now drawn there.
    text->Settext("<u><a click=1 msg=other>Press here</a></u>");
    Release();
    EXPECT_EQ(messagesSeen, std::vector<std::string>{"hello"}) << "the link pressed before";
}

TEST_F(HyperTextTest, OnlyWebAddressesAreOpenedAndNeverLocalFilesOrScripts) {
    struct Case {
        std::string address;
        bool opens;
    };
    // Just the http and https addresses open. The first one holds a space and a semicolon, which
    // have to reach the handler unchanged.
    for (const Case& c :
         {Case{"https://example.org/?q=1;rm -rf", true}, Case{"http://example.org/", true},
          Case{"mailto:dice@example.org", false}, Case{"data:text/plain,dice", false},
          Case{"steam://run/1", false}, Case{"file:///etc/passwd", false}, Case{"FILE:/etc/passwd", false},
          Case{"content://contacts/people", false}, Case{"intent://scan#Intent;end", false},
          Case{"javascript:alert(1)", false}, Case{"/etc/passwd", false}, Case{"--help", false}}) {
        opened.clear();
        text->Settext("<u><a click=1 url=" + c.address + ">Open the page</a></u>");
        ASSERT_EQ(text->Links().size(), 1u) << c.address;
        const Rect ink = LinkInk(*DrawFrame());
        Press(ink.Center());
        Release();
        ASSERT_EQ(opened.size(), c.opens ? 1u : 0u) << c.address;
        if (c.opens) {
            EXPECT_EQ(opened[0], c.address);
        }
    }
    int refused = 0;
    for (const std::string& line : messages) {
        refused += line.find("refused to open") != std::string::npos;
    }
    // One logged line for each of the ten addresses above that must not open.
    EXPECT_EQ(refused, 10);

    std::string told;
    text->NotifyUrl = [&](std::string url) { told = url; };
    opened.clear();
    text->Settext("<u><a click=1 url=https://example.org>Open the page</a></u>");
    const Rect ink = LinkInk(*DrawFrame());
    Press(ink.Center());
    Release();
    EXPECT_EQ(told, "https://example.org");
    EXPECT_TRUE(opened.empty()) << "a script that listens takes the address instead";
}

TEST_F(HyperTextTest, ThePressDistanceCountsFromTheRectangleUpToTheBorder) {
    HyperText::HyperTextInfo link;
    link.rectList = {Rect(0, 0, 50, 20), Rect(100, 0, 20, 20)};
    struct Case {
        Vector2 point;
        float distance;
    };
    // Sideways and vertical gaps are added: (55, 25) is 5 right and 5 above, so 10. The border
    // limits each direction by itself and excludes its own value, so (60, 10), a full 10 to the
    // right, gives no distance. (95, -3) is measured to the second rectangle: 5 plus 3.
    for (const Case c : {Case{{10, 10}, 0}, Case{{50, 20}, 0}, Case{{55, 10}, 5}, Case{{55, 25}, 10},
                         Case{{60, 10}, HyperText::NoDistance}, Case{{95, -3}, 8}}) {
        EXPECT_FLOAT_EQ(link.Distance(c.point, 10), c.distance) << c.point.x << "," << c.point.y;
    }
}

} // namespace
} // namespace Testing
