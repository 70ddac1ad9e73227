/*
 * Checks the tips that the shared UIOverlay shows: loading their templates, toasts with a
 * lifetime, sounds, tips opened by holding, placement and resizing. The fixture registers an asset
 * service that holds loads back, then gives the overlay a canvas. Most tests ask for a tip once to
 * start its load, complete that load by name with a template, run frames and ask again to get the
 * finished tip. That tip is one reused object, so each showing must replace what the last one
 * left.
 */
#include "actions/driver/zq_action_behaviour.h"
#include "canvas/canvas_scaler.h"
#include "core/services/services.h"
#include "media/audio/zq_plugin_audio_play_delegate.h"
#include "media/held_asset_service.h"
#include "render/camera.h"
#include "render/drawing_fixture.h"
#include "ui/popups/tool_tips_behaviour.h"
#include "ui/popups/ui_overlay.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// A tip content of the game's own, which is not the framework's.
class ZQ_CLASS RulesTips : public Behaviour, public ITipsContent {
public:
    const std::string& TipsText() const override { return text; }
    void SetTipsText(std::string value) override { text = std::move(value); }
    TipsAnchor Anchor() const override { return TipsAnchor::Center; }
    // The anchor given here is dropped, so Anchor() stays Center whatever a caller sets.
    void SetAnchor(TipsAnchor) override {}

    ZQ_NATIVE std::string text = "Three of a kind wins";
};

/// An overlay canvas drawn through the main camera, and tip templates that the test hands out.
class TipsTest : public DrawingTest {
protected:
    // The asset service is registered before the overlay is first used, since the overlay loads
    // its templates through it. The assets field has its own initializer and so exists before this
    // body runs.
    TipsTest() {
        Services::AddService<IAssetService>(Ref<IAssetService>(assets));
        Spawn<ZqAction::ZqActionBehaviour>("Actions");
        const auto eye = New<SceneObject>("Eye");
        // The tag and the canvas's camera are separate links. A test can take the tag away and
        // leave the canvas drawing through the same camera.
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        const auto canvasObject = New<SceneObject>("Overlay");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        // Half of this resolution, 360 by 640, gives the bounds that the placement test measures
        // against.
        canvasObject->AddComponent<CanvasScaler>()->SetReferenceResolution({720, 1280});
        UIOverlay::Instance()->SetTopCanvas(canvas);
        RunFrames();
    }

    /// A tip template: a bubble with a text inside.
    static Ref<SceneObject> Template(const std::string& name) {
        // The sizes matter to the tests: 200 by 60 is what a tip measures when it is not resized,
        // and the label's 300 is the widest a resized text may become.
        const Ref<SceneObject> root = SceneObject::MakeDetached(name);
        root->AddComponent<RectTransform>()->SetSizeDelta({200, 60});
        const Ref<SceneObject> bubble = SceneObject::MakeDetached("Bubble", root.Get());
        bubble->AddComponent<RectTransform>();
        const Ref<SceneObject> label = SceneObject::MakeDetached("Text", bubble.Get());
        label->AddComponent<RectTransform>()->SetSizeDelta({300, 40});
        label->AddComponent<Text>();
        return root;
    }

    Ref<HeldAssetService> assets = New<HeldAssetService>();
    Ref<Camera> camera;
    Ref<Canvas> canvas;
};

TEST_F(TipsTest, ReadsDuringALoadShareItAndAFailedLoadIsAskedForAgain) {
    const Ref<UIOverlay> overlay = UIOverlay::Instance();
    // Reading a tip that has not arrived returns an empty reference and starts its load. The
    // second read finds that load pending and adds no other, so three reads leave two loads.
    EXPECT_FALSE(overlay->SimpleTips());
    EXPECT_FALSE(overlay->SimpleTips());
    EXPECT_FALSE(overlay->Tips());
    EXPECT_EQ(assets->pending.size(), 2u) << "one load each";
    // Completing a load takes it off the pending list, even with a null result. One is left until
    // the next read asks for simple_tips again, which brings the count back to 2.
    assets->Complete("simple_tips", nullptr);
    TakeErrors();
    EXPECT_FALSE(overlay->SimpleTips());
    ASSERT_EQ(assets->pending.size(), 2u) << "the failed one is asked for again";
    assets->Complete("simple_tips", Template("simple_tips"));
    assets->Complete("tooltips", Template("tooltips"));
    const Ref<ToolTip> simple = overlay->SimpleTips();
    ASSERT_TRUE(simple);
    EXPECT_EQ(simple->sceneObject().ParentObject(), &canvas->sceneObject());
    // The two children are one tip from each template. Had each early read made its own copy,
    // there would be three.
    EXPECT_EQ(canvas->transform().ChildCount(), 2) << "no orphan copies";
    EXPECT_NE(overlay->Tips().Get(), simple.Get());
}

TEST_F(TipsTest, AToastClosesAfterItsLifetimeWithAFadingCopy) {
    const Ref<UIOverlay> overlay = UIOverlay::Instance();
    overlay->SimpleTips();
    assets->Complete("simple_tips", Template("simple_tips"));
    RunFrames();
    const Ref<ToolTip> tip = overlay->SimpleTips();
    EXPECT_FALSE(tip->sceneObject().ActiveSelf());
    overlay->ShowCommonTips("Saved", false, 2);
    EXPECT_TRUE(tip->Inside());
    EXPECT_TRUE(tip->sceneObject().ActiveSelf());
    // A frame lasts a thirtieth of a second here, so 58 frames are about 1.93 s of the 2 s
    // lifetime and four more pass its end at about 2.07 s.
    RunFrames(58);
    EXPECT_TRUE(tip->Inside());
    RunFrames(4);
    EXPECT_FALSE(tip->Inside());
    EXPECT_FALSE(tip->sceneObject().ActiveSelf());
    // The tip itself turns inactive at once and is free for the next message, while a copy beside
    // it does the fading. The copy is gone within the next 20 frames, about 0.67 s.
    EXPECT_EQ(canvas->transform().ChildCount(), 2) << "the fading copy";
    RunFrames(20);
    EXPECT_EQ(canvas->transform().ChildCount(), 1);
}

TEST_F(TipsTest, AToastWithoutAMainCameraIsPlacedOnTheWholeScreen) {
    const Ref<UIOverlay> overlay = UIOverlay::Instance();
    overlay->SimpleTips();
    assets->Complete("simple_tips", Template("simple_tips"));
    RunFrames();
    // Taking the tag away hides the camera from a search for the main one, though the object and
    // the canvas's link to it remain.
    camera->sceneObject().SetTag("Untagged");
    overlay->ShowCommonTips("Saved", true, 2);
    const Ref<ToolTip> tip = overlay->SimpleTips();
    EXPECT_TRUE(tip->Inside());
    EXPECT_NEAR(tip->transform().LocalPosition().x, 0, 1) << "in the middle of the screen";
    EXPECT_NEAR(tip->transform().LocalPosition().y, 0, 1);
}

TEST_F(TipsTest, ACommonTipSendsItsSoundToTheInstalledBankPlayerOnly) {
    const auto imageTipsObject = New<SceneObject>("ImageTips", canvas->transform());
    imageTipsObject->AddComponent<RectTransform>();
    const Ref<UIOverlay> overlay = UIOverlay::Instance();
    // The fixture had set this canvas before the ImageTips child existed. Setting it again lets
    // the overlay find that child.
    overlay->SetTopCanvas(canvas);
    ASSERT_TRUE(overlay->IamgeTips());
    std::vector<Ref<ZqPlugins::WwisePlayBankData>> requests;
    // This first call comes before a player is installed. It must neither fail nor be stored and
    // sent later, which is why just one request is counted below.
    overlay->ShowCommonTips("Saved", false, 2);
    ZqPlugins::ZqPluginAudioPlayDelegate::PlayWwiseBankFunc = [&](Ref<ZqPlugins::WwisePlayBankData> request) {
        requests.push_back(request);
    };
    overlay->ShowCommonTips("Saved", false, 2);
    // The function is static and the lambda holds a reference to the local request list, so it has
    // to be cleared before the list goes out of scope.
    ZqPlugins::ZqPluginAudioPlayDelegate::PlayWwiseBankFunc = nullptr;

    ASSERT_EQ(requests.size(), 1u) << "nothing is sent while no player is installed";
    EXPECT_EQ(requests[0]->wwise_bankName, "SFX.bnk");
    EXPECT_EQ(requests[0]->wwise_eventName, "commonTips");
    EXPECT_EQ(requests[0]->wwise_stateGroup, "");
    EXPECT_EQ(requests[0]->wwise_state, "");
    EXPECT_FALSE(requests[0]->isBackGround);
    EXPECT_EQ(requests[0]->gameObject.Lock().Get(), imageTipsObject.Get());
}

TEST_F(TipsTest, AnchorsPutTheTipOnTheirSideAndCenterDiffersForImageTips) {
    // A sign tells on which side of the pointer the tip lies on each axis: 1 is right or up, -1 is
    // left or down, 0 is centred. Center and MiddleCenter swap their results when the second
    // argument is true.
    EXPECT_EQ(TipSigns(TipsAnchor::Center, false), Vector2(1, 1));
    EXPECT_EQ(TipSigns(TipsAnchor::Center, true), Vector2(0, 0));
    EXPECT_EQ(TipSigns(TipsAnchor::MiddleCenter, false), Vector2(0, 0));
    EXPECT_EQ(TipSigns(TipsAnchor::MiddleCenter, true), Vector2(1, 1));
    EXPECT_EQ(TipSigns(TipsAnchor::LowerLeft, false), Vector2(-1, -1));
    // The raw value 4 is treated like Center here and puts the tip to the upper right.
    EXPECT_EQ(TipSigns(static_cast<TipsAnchor>(4), false), Vector2(1, 1));
}

TEST_F(TipsTest, HoldingAnObjectLongEnoughOpensItsTipUntilRelease) {
    UIOverlay::Instance()->Tips();
    assets->Complete("tooltips", Template("tooltips"));
    RunFrames();
    const Ref<ToolTip> tip = UIOverlay::Instance()->Tips();
    const auto holder = New<SceneObject>("Dice", canvas->transform());
    holder->AddComponent<RectTransform>();
    holder->AddComponent<CommonTipsContent>()->TipsContent = "Roll again";
    const Ref<ToolTipsBehaviour> hold = holder->AddComponent<ToolTipsBehaviour>();
    hold->SetToolTip(tip);
    const auto data = New<PointerEventData>();
    data->position = {100, 100};

    // Pressing only starts the wait. At 30 frames a second the tip is still closed after 12 frames
    // and open after 18, or 0.6 s, so the delay ends between the two. Releasing closes it at once,
    // without another frame.
    hold->OnPointerDown(*data);
    RunFrames(12);
    EXPECT_FALSE(tip->Inside()) << "0.4 s is not enough";
    RunFrames(6);
    EXPECT_TRUE(tip->Inside());
    hold->OnPointerUp(*data);
    EXPECT_FALSE(tip->Inside());

    const auto rules = New<SceneObject>("Rules", canvas->transform());
    rules->AddComponent<RectTransform>();
    rules->AddComponent<RulesTips>();
    const Ref<ToolTipsBehaviour> other = rules->AddComponent<ToolTipsBehaviour>();
    // Both holders use the same tip object, so the first must have closed it before the second can
    // show that its own press opens it.
    other->SetToolTip(tip);
    EXPECT_EQ(other->TipsContent(), rules->GetComponent<RulesTips>()) << "any kind of tip content serves";
    other->OnPointerDown(*data);
    RunFrames(18);
    EXPECT_TRUE(tip->Inside());
    other->OnPointerUp(*data);
}

TEST_F(TipsTest, ATipStaysOnTheCanvasAutomaticallyAndAFixedOneRestsOnTheLowerBound) {
    UIOverlay::Instance()->Tips();
    assets->Complete("tooltips", Template("tooltips"));
    RunFrames();
    const Ref<ToolTip> tip = UIOverlay::Instance()->Tips();
    // The canvas is 200 units square around the pointer's middle; the bounds are 360 and 640 units away.
    const auto place = [&](Vector2 pointer, TipsAnchor anchor, Vector2 shift) {
        tip->SetTooltip("Roll", {pointer.x, pointer.y, 0}, anchor, false, shift.x, shift.y, false, 2);
        return Vector2(tip->transform().LocalPosition().x, tip->transform().LocalPosition().y);
    };
    struct Case {
        const char* what;
        Vector2 pointer;
        TipsAnchor anchor;
        Vector2 shift;
        Vector2 sign;
    };
    // An automatic anchor prefers the upper right and flips an axis on which the tip would cross a
    // bound. Near the right edge the pointer is 80 units from the middle, and 80 + 100 + 200 = 380
    // is past 360, so x flips. Near the top, 50 + 600 + 60 = 710 is past 640, so y flips.
    const Case cases[] = {
        {"room on every side", {100, 100}, TipsAnchor::AutoAnchor, {100, 100}, {1, 1}},
        {"near the right edge", {180, 100}, TipsAnchor::AutoAnchor, {100, 100}, {-1, 1}},
        {"near the top", {100, 150}, TipsAnchor::AutoAnchor, {100, 600}, {1, -1}},
        {"a fixed anchor", {100, 150}, TipsAnchor::LowerLeft, {100, 100}, {-1, -1}},
    };
    for (const Case& c : cases) {
        // MiddleCenter without a shift centres the tip on the pointer, so this first placement
        // gives the pointer's position in canvas units.
        const Vector2 pointer = place(c.pointer, TipsAnchor::MiddleCenter, {});
        const Vector2 at = place(c.pointer, c.anchor, c.shift);
        // The tip's position is its centre, so half its size is added to the shift to leave the
        // whole shift as a gap between pointer and edge.
        const Vector2 size = tip->Size();
        EXPECT_NEAR(at.x, pointer.x + (size.x / 2 + c.shift.x) * c.sign.x, 1e-3) << c.what;
        EXPECT_NEAR(at.y, pointer.y + (size.y / 2 + c.shift.y) * c.sign.y, 1e-3) << c.what;
    }
    EXPECT_NEAR(place({100, 100}, TipsAnchor::MiddleCenter, {}).x, 0, 1e-3) << "one canvas unit a pixel";

    // The pointer is at -50, so a shift of 600 would put the lower edge at -50 - 600 - 60 = -710.
    // The tip is lifted until that edge is at -640, since a fixed anchor does not flip.
    const Vector2 low = place({100, 50}, TipsAnchor::LowerCenter, {0, 600});
    EXPECT_NEAR(low.y - tip->Size().y / 2, -640, 1e-3) << "its lower edge on the lower bound";
}

TEST_F(TipsTest, AResizedTipFitsItsTextUpToTheAuthoredWidth) {
    UIOverlay::Instance()->Tips();
    assets->Complete("tooltips", Template("tooltips"));
    RunFrames();
    const Ref<ToolTip> tip = UIOverlay::Instance()->Tips();
    // The argument true includes inactive children, which is needed because the tip has not been
    // shown yet.
    const Ref<Text> text = tip->GetComponentInChildren<Text>(true);
    // The tip is reused: a long text after a short one wraps at its own width.
    for (const std::string words : {"Hi", "Roll all five dice again to keep the highest pair of them all"}) {
        tip->SetTooltip(words, {100, 100, 0}, TipsAnchor::Center, false, 0, 0, true, 2);
        const Rect textRect = text->rectTransform().GetRect();
        EXPECT_FLOAT_EQ(textRect.width, std::min(text->PreferredWidth(), 300.0f)) << words;
        EXPECT_FLOAT_EQ(textRect.height, text->PreferredHeight()) << words;
        // The tip is 16 units larger than its text on each axis, so the long text at 300 wide
        // gives a tip 316 wide.
        EXPECT_EQ(tip->Size(), Vector2(textRect.width + 16, textRect.height + 16)) << words;
    }
    EXPECT_FLOAT_EQ(text->rectTransform().GetRect().width, 300) << "the long text keeps the authored width";
}

} // namespace
} // namespace Testing
