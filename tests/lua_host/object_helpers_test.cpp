/*
 * Checks the helpers that scripts use for objects, texts, animations, cameras and colours. Cases
 * that read best in Lua are run from script files through RunCases; the others call the C++
 * helpers directly, where exact geometry, glyph counts and exceptions are easier to compare.
 */
#include "canvas/rect_transform.h"
#include "canvas/text.h"
#include "lua_host/helpers/color_utils.h"
#include "lua_host/helpers/game_object_utils.h"
#include "lua_host/helpers/lua_animator_utils.h"
#include "lua_host/helpers/text_util.h"
#include "script_interop/script_test.h"

namespace Testing {
namespace {

using namespace Engine;
using LuaFramework::ColorUtils;
using LuaFramework::GameObjectUtils;
using ZqLua::TextUtil;

class ObjectHelpersTest : public ScriptTest {
protected:
    ObjectHelpersTest() : ScriptTest({"tests/lua_host/scripts"}) {}
};

TEST_F(ObjectHelpersTest, ScriptsFindAndArrangeObjects) {
    RunCases("object_helpers_cases");
}

TEST_F(ObjectHelpersTest, TextsAreCutAndFilteredForDisplay) {
    RunCases("text_helper_cases");
}

TEST_F(ObjectHelpersTest, ALabelIsCutToItsRectangleAndGivesItsGlyphs) {
    const Ref<RectTransform> rect = Spawn<RectTransform>("Label");
    rect->SetSizeDelta({60, 30});
    const Ref<Text> label = rect->sceneObject().AddComponent<Text>();
    label->SetFontSize(14);

    TextUtil::CutStringByTextWidth(label, "dice", "!");
    EXPECT_EQ(label->GetText(), "dice");
    const std::optional<std::vector<UIVertex>> glyphs = TextUtil::GetTextVerts(label);
    ASSERT_TRUE(glyphs);
    // Four letters with four corners each make 16 vertices. Without a label the helper answers
    // with no list at all instead of an empty one.
    EXPECT_EQ(glyphs->size(), 4u * 4u);
    EXPECT_FALSE(TextUtil::GetTextVerts(nullptr));

    TextUtil::CutStringByTextWidth(label, "a very long name for a die", "!");
    // The ending given by the caller comes after the dots, and both have to fit into the 60 units
    // together with the text.
    EXPECT_THAT(label->GetText(), testing::EndsWith("...!"));
    EXPECT_LE(label->PreferredWidth(), 60);
    const std::string oneLine = label->GetText();
    TextUtil::CutStringByTextWidthAndLineCount(label, "a very long name for a die", "!", 2);
    EXPECT_GT(label->GetText().size(), oneLine.size());
    // PreferredWidth measures the text as one line, so two lines of 60 allow up to 120.
    EXPECT_LE(label->PreferredWidth(), 120);
}

TEST_F(ObjectHelpersTest, DestroyListenersRunWhatScriptsBound) {
    RunCases("destroy_listener_cases");
}

TEST_F(ObjectHelpersTest, WaitingForAClipThatDoesNotPlayEndsAtOnce) {
    const Ref<Animation> animation = Spawn<Animation>("Still");
    bool over = false;
    ZqLua::LuaAnimatorUtils::WaitAnimationOver(Spawn<ScriptBehaviour>("Waiter"), animation, "Roll",
                                               [&] { over = true; });
    // No frame has run since the call, so the callback came from within it.
    EXPECT_TRUE(over);
}

TEST_F(ObjectHelpersTest, APointSeenThroughAnOrthographicCameraIsPlacedInAPerspectiveOne) {
    const Ref<Camera> perspective = Spawn<Camera>("Look");
    perspective->SetFieldOfView(90);
    const Ref<Camera> orthographic = Spawn<Camera>("Simulate");
    orthographic->SetOrthographic(true);
    orthographic->SetOrthographicSize(5);
    const Ref<Transform> simulated = Spawn<Transform>("Die");
    simulated->SetPosition({0, 2.5f, 5});

    // A quarter of the way up the orthographic view, at the point's distance from the perspective camera.
    const float distance = std::sqrt(2.5f * 2.5f + 5 * 5);
    const Vector3 expected(0, distance / 2, distance);
    const Vector3 placed =
        GameObjectUtils::convertCamera(perspective, orthographic, simulated, Vector3::Zero());
    EXPECT_NEAR(Vector3::Distance(placed, expected), 0, 1e-3f)
        << placed.x << " " << placed.y << " " << placed.z;

    const Ref<Transform> measure = Spawn<Transform>("Shadow");
    GameObjectUtils::MeasureSimulatTransform(perspective, orthographic, simulated, measure);
    EXPECT_NEAR(Vector3::Distance(measure->Position(), expected), 0, 1e-3f);
    // At depth 5.59 the perspective view is 5.59 high from its centre against 5 in the
    // orthographic one, so an object needs a scale above 1 to fill the same share of it.
    EXPECT_GT(measure->LocalScale().y, 1);
    EXPECT_THROW(GameObjectUtils::MeasureSimulatTransform(perspective, orthographic, simulated, nullptr),
                 NullReferenceError);
}

TEST_F(ObjectHelpersTest, AScreenPointOnARectangleGivesItsLocalPoint) {
    const Ref<RectTransform> rect = Spawn<RectTransform>("Board");
    rect->SetSizeDelta({100, 100});
    const std::vector<Value> answer =
        GameObjectUtils::ScreenPointToLocalPointInRectangle(rect, {10, 20}, nullptr);
    // Lua gets two results: whether the point could be placed, then the point. The rectangle's
    // pivot lies at the origin, so the local point equals the screen point.
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_TRUE(answer[0].AsBool());
    Vector2 local;
    answer[1].Store(TypeOf<Vector2>(), &local);
    EXPECT_EQ(local, Vector2(10, 20));
}

TEST_F(ObjectHelpersTest, ColoursComeFromPackedNumbersAndHexadecimalText) {
    // The lowest byte is the alpha: 0x80 is 128, hence 128 / 255. A Lua number of -1 has all 32
    // bits set and gives opaque white.
    EXPECT_EQ(ColorUtils::colorFromRGBA(0xff000080), Color(1, 0, 0, 128.0f / 255));
    EXPECT_EQ(ColorUtils::colorFromRGBA(-1), Color(1, 1, 1, 1));
    // Blanks around the digits are ignored, and six digits give an opaque colour. A leading # is
    // refused.
    EXPECT_EQ(ColorUtils::colorFromStringRGBA(" 00ff00 "), Color(0, 1, 0, 1));
    EXPECT_EQ(ColorUtils::colorFromStringRGBA("80ff0000"), Color(1, 0, 0, 1));
    EXPECT_THROW(ColorUtils::colorFromStringRGBA("#00ff00"), FormatError);
}

} // namespace
} // namespace Testing
