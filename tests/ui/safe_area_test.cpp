/*
 * Checks how the reserved strip of a screen becomes insets in canvas units and how the adapters
 * apply them. A test sets the screen or device model, then builds a stretched rectangle with an
 * adapter on it and reads the offsets, position or scale that result. The screen class and the
 * insets are shared by all adapters, so the order of calls inside a test matters: the first
 * reading fixes them, and a class set later by hand also moves adapters that already exist.
 */
#include "host/screen.h"
#include "host/system_info.h"
#include "render/drawing_fixture.h"
#include "ui/adapt/special_screen_adapter.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using Type = SpecialScreenAdapter::SpecialScreenType;

/// The insets are measured once a process, so each test sets its screen before the first adapter.
class SafeAreaTest : public DrawingTest {
protected:
    // The safe area starts at y 0, so the reserved pixels all lie at the top and the bottom inset
    // stays 0.
    static void UseScreen(int width, int height, float reserved) {
        Screen::SetResolution(width, height);
        Screen::SetSafeArea(Rect(0, 0, static_cast<float>(width), static_cast<float>(height) - reserved));
        RunFrames();
    }

    // Callers name T themselves, which lets a plain lambda convert to the std::function parameter;
    // T could not be deduced from a lambda.
    template <class T>
    static Ref<T> Stretched(const std::function<void(T&)>& setUp = {}) {
        const Ref<Canvas> canvas = MakeOverlay();
        const auto object = New<SceneObject>("Root", canvas->transform());
        // The object stays inactive until setUp has run, so the adapter's first activation already
        // sees the values a test has chosen.
        object->SetActive(false);
        const Ref<RectTransform> rect = object->AddComponent<RectTransform>();
        // Anchors at opposite corners with no size delta make both offsets 0, so any other offset
        // read later comes from the adapter.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        const Ref<T> adapter = object->AddComponent<T>();
        if (setUp) {
            setUp(*adapter);
        }
        object->SetActive(true);
        return adapter;
    }
};

TEST_F(SafeAreaTest, ANotchInsetsTheRootWithTheExtraOffsetsOnlyWhenAdaptingItself) {
    UseScreen(1125, 2436, 132);
    const Ref<SafeAreaRootAdapter> root =
        Stretched<SafeAreaRootAdapter>([](SafeAreaRootAdapter& a) { a.fullScreenAdapterOffsetTop = 10; });
    const Ref<RectTransform> rect = root->GetComponent<RectTransform>();
    // Pixels are scaled to a canvas width of 720: 132 * 720 / 1125 = 84.48, just under the limit
    // of 85. The root's own 10 is added to its rectangle but not to the shared inset.
    EXPECT_FLOAT_EQ(SpecialScreenAdapter::GetScreenSafeArea().leftTop, 132 * 720.0f / 1125);
    EXPECT_FLOAT_EQ(rect->OffsetMax().y, -(84.48f + 10));
    EXPECT_EQ(rect->OffsetMin(), Vector2(0, 0));

    SpecialScreenAdapter::SetScreenType(Type::iPhone_X);
    EXPECT_FLOAT_EQ(rect->OffsetMax().y, -84.48f) << "a class set by hand passes the shared insets alone";

    // NotAdapter on the component wins over the class set just before, so this root keeps its full
    // size.
    const Ref<SafeAreaRootAdapter> centred = Stretched<SafeAreaRootAdapter>(
        [](SafeAreaRootAdapter& a) { a.fullScreenAdapterType = Type::NotAdapter; });
    EXPECT_EQ(centred->GetComponent<RectTransform>()->OffsetMax(), Vector2(0, 0));
}

TEST_F(SafeAreaTest, TheTopInsetStopsAt85AndElementsMoveAgainAtEachAdaptation) {
    // The strip would give 234 * 720 / 1125 = 149.76, which is cut to 85.
    UseScreen(1125, 2436, 234);
    EXPECT_EQ(SpecialScreenAdapter::GetScreenSafeArea(), (SpecialScreenAdapter::SafeArea{85, 0}));
    EXPECT_EQ(SpecialScreenAdapter::GetScreenSafeArea().ToString(), "[SafeArea] leftTop 85, rightBottom 0");
    const Ref<ScreenElementAdapter> element = Stretched<ScreenElementAdapter>([](ScreenElementAdapter& a) {
        a.fullScreenAdapterUpdate = SpecialScreenAdapter::ScreenAdapterUpdateType::OnActivate;
    });
    const Ref<RectTransform> rect = element->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -170) << "once when created, once when activated";
    // Each adaptation moves the element down from where it already is instead of from its starting
    // place, so a third one takes it from -170 to -255.
    element->sceneObject().SetActive(false);
    element->sceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -255);
}

TEST_F(SafeAreaTest, AFullSafeAreaGivesNoInsetsAndIgnoresExtraOffsets) {
    UseScreen(1080, 2340, 0);
    const Ref<SafeAreaRootAdapter> root = Stretched<SafeAreaRootAdapter>([](SafeAreaRootAdapter& a) {
        a.fullScreenAdapterOffsetTop = 10;
        a.fullScreenAdapterOffsetBottom = 5;
    });
    EXPECT_EQ(root->GetComponent<RectTransform>()->OffsetMax(), Vector2(0, 0));
    EXPECT_EQ(root->GetComponent<RectTransform>()->OffsetMin(), Vector2(0, 0));

    const Ref<ScreenBgScaler> background = Stretched<ScreenBgScaler>(
        [](ScreenBgScaler& a) { a.adapteType = ScreenBgScaler::BgScalerAdapterType::Scale; });
    // With both anchors in one corner the size delta is the size itself, 720 by 1280. The scale is
    // then the screen's height-to-width ratio over the rectangle's: 2.1667 / 1.7778 = 1.21875.
    background->GetComponent<RectTransform>()->SetAnchorMax({0, 0});
    background->GetComponent<RectTransform>()->SetSizeDelta({720, 1280});
    background->AdaptScreen();
    EXPECT_FLOAT_EQ(background->transform().LocalScale().x, (2340.0f / 1080) / (1280.0f / 720));

    // A height of 0 would make the rectangle's ratio 0 and the division meaningless, so the
    // earlier scale has to remain.
    background->GetComponent<RectTransform>()->SetSizeDelta({720, 0});
    background->AdaptScreen();
    EXPECT_FLOAT_EQ(background->transform().LocalScale().x, (2340.0f / 1080) / (1280.0f / 720))
        << "a flat rectangle keeps its scale";
}

TEST_F(SafeAreaTest, TheDeviceModelPicksTheClassOnce) {
    // The model has to be set before the first read, which fixes the class. A later change of
    // model has no effect, while SetScreenType still replaces the class.
    SystemInfo::SetDeviceModel("Apple iPhone11,6");
    EXPECT_EQ(SpecialScreenAdapter::GetScreenType(), Type::iPhone_XS_MAX);
    SystemInfo::SetDeviceModel("Desktop");
    EXPECT_EQ(SpecialScreenAdapter::GetScreenType(), Type::iPhone_XS_MAX);
    SpecialScreenAdapter::SetScreenType(Type::Normal);
    EXPECT_EQ(SpecialScreenAdapter::GetScreenType(), Type::Normal);
}

} // namespace
} // namespace Testing
