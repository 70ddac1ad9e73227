/*
 * Exercises the debug overlay: how taps open and close it, how registered handlers fill it with
 * items by path, and how native code, scripts and the safe area toggles use it. Handlers are
 * registered before an opening, run while it opens, and their items are destroyed when it closes,
 * so tests that change a handler close and open again to see the effect. Handlers are kept
 * statically, outside the overlay object, and the fixture clears its own. Smaller tests cover
 * code-built items, ZoneTest and number formatting.
 */
#include "canvas/canvas.h"
#include "canvas/graphic_raycaster.h"
#include "canvas/text.h"
#include "debug/overlay/debug_gui.h"
#include "debug/overlay/zone_test.h"
#include "debug/overlay_fixture.h"
#include "debug/views/frame_rate_view.h"
#include "lua/lua_state.h"
#include "runtime/errors.h"
#include "scene/scene_manager.h"
#include "ui/adapt/special_screen_adapter.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame::Extensions::GameDebug;

/// Registered handlers outlive a test's objects, so each test takes its own off again.
class DebugCanvasTest : public OverlayTest {
protected:
    // AddHandler gives its handlers a target of type Object, and clearing goes by the target's
    // type.
    ~DebugCanvasTest() override { DebugCanvas::ClearHandlers(TypeOf<Object>()); }

    // Bodies often capture a test's locals by reference, so they must not run after that test; the
    // destructor takes them off.
    static void AddHandler(std::function<void(DebugCanvas&)> body) {
        DebugCanvas::addOpenHandler(
            DebugOpenHandler(New<Object>(), [body](const Ref<DebugCanvas>& canvas) { body(*canvas); }));
    }

    /// The template's own: a menu with the two checker switches, the profiler's and the inspector's.
    static constexpr std::size_t BuiltinEntries = 5;

    /// What the handlers added, after the built-in items.
    std::vector<Ref<Component>> AddedItems() const {
        // While the overlay is closed the list may be shorter than the built-in count; the minimum
        // keeps the start from passing the end, and the result is then empty.
        const std::vector<Ref<Component>>& all = overlay->addonItems();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(BuiltinEntries, all.size())), all.end()};
    }
    // Throws std::out_of_range when there is no such item, rather than reading past the end.
    Ref<Component> Added(std::size_t index) const { return AddedItems().at(index); }

    std::vector<std::string> ItemNames() const {
        std::vector<std::string> names;
        for (const Ref<Component>& item : AddedItems()) {
            // An item already destroyed is listed as "-", so that it still holds its place.
            names.push_back(item ? item->sceneObject().Name() : "-");
        }
        return names;
    }
};

TEST_F(DebugCanvasTest, ATapOpensTheOverlayWithItsPanelsAndAnotherClosesItDestroyingTheItems) {
    const Ref<Texture2D> closed = Shot("overlay-closed");
    EXPECT_FALSE(overlay->opened());
    EXPECT_FALSE(overlay->frameRateView.Lock()->sceneObject().ActiveSelf());
    EXPECT_FALSE(overlay->testShortcut.Lock()->sceneObject().ActiveSelf());

    int runs = 0;
    // One path makes two items, the menu Dice and the button Roll inside it.
    AddHandler([&](DebugCanvas& canvas) { canvas.AddDebugButton("Dice/Roll", [&] { ++runs; }); });
    TapSwitch();
    const Ref<Texture2D> open = Shot("overlay-open");
    ASSERT_TRUE(overlay->opened());
    EXPECT_TRUE(overlay->frameRateView.Lock()->sceneObject().ActiveInHierarchy());
    EXPECT_TRUE(overlay->itemsContainer.Lock()->sceneObject().ActiveInHierarchy());
    EXPECT_NE(PixelAt(*open, 200, 560), PixelAt(*closed, 200, 560)) << "the shortcut row shows";

    const std::vector<std::string> names = ItemNames();
    ASSERT_EQ(names, (std::vector<std::string>{"Dice", "Roll"}));
    // Kept past the closing, where the references must test false.
    const Ref<Toggle> menu = Added(0).As<Toggle>();
    const Ref<Button> roll = Added(1).As<Button>();
    EXPECT_FALSE(roll->sceneObject().ActiveInHierarchy()) << "a menu starts folded";
    Tap(*menu);
    Shot("overlay-menu-open");
    ASSERT_TRUE(roll->sceneObject().ActiveInHierarchy());
    EXPECT_EQ(roll->GetComponentInChildren<Text>()->GetText(), "Roll");
    Tap(*roll);
    EXPECT_EQ(runs, 1);

    TapSwitch();
    // A frame passes so that the destruction has taken effect before the checks.
    RunFrames(1);
    EXPECT_FALSE(overlay->opened());
    EXPECT_FALSE(menu) << "closing destroys the items";
    EXPECT_FALSE(roll);
    EXPECT_FALSE(overlay->itemsContainer.Lock()->sceneObject().ActiveSelf());
}

TEST_F(DebugCanvasTest, OnlyAQuickRunOfTapsSwitchesAndTheUIBelowStillGetsThem) {
    const Ref<ZqFrame::NoBlockClickHandler> tapArea = overlay->click_switch.Lock();
    // With a single tap as the limit, no run could be left unfinished and the checks below would
    // prove nothing.
    ASSERT_GE(tapArea->clickTimes, 2);
    const auto below = New<SceneObject>("Below");
    below->AddComponent<RectTransform>();
    below->AddComponent<Canvas>();
    below->AddComponent<GraphicRaycaster>();
    const auto cover = New<SceneObject>("Cover", below->transform())->AddComponent<RectTransform>();
    // Anchors from 0 to 1 with no extra size make the button fill its canvas, so it lies under the
    // tap area.
    cover->SetAnchorMin({0, 0});
    cover->SetAnchorMax({1, 1});
    cover->SetSizeDelta({0, 0});
    cover->sceneObject().AddComponent<Image>();
    const Ref<Button> button = cover->sceneObject().AddComponent<Button>();
    int pressed = 0;
    button->OnClick().AddListener([&] { ++pressed; });

    // Counting from 1 sends one tap fewer than are needed to open.
    for (int tap = 1; tap < tapArea->clickTimes; ++tap) {
        Tap(*tapArea);
    }
    // The division rounds down, so two more frames make sure that the pause outlasts the interval.
    RunFrames(static_cast<int>(tapArea->clickInterval / FrameLength) + 2);
    Tap(*tapArea);
    EXPECT_FALSE(overlay->opened()) << "a pause longer than the interval starts the count again";
    // The unfinished run and the tap after the pause add up to clickTimes, and the button got them
    // all.
    EXPECT_EQ(pressed, tapArea->clickTimes);

    // The tap after the pause already counts as the first of a new run, so one fewer than
    // clickTimes completes it.
    for (int tap = 1; tap < tapArea->clickTimes; ++tap) {
        Tap(*tapArea);
    }
    EXPECT_TRUE(overlay->opened());
}

TEST_F(DebugCanvasTest, PathsPlaceItemsInMenusByTheirFirstPartAndEveryOpeningStartsAfresh) {
    std::vector<std::string> events;
    bool inMenu = true;
    AddHandler([&](DebugCanvas& canvas) {
        canvas.AddDebugButton("A/B", [] {});
        // The first part names the menu and the second the item; the third makes neither, so menu
        // A gets two items called B.
        canvas.AddDebugButton("A/B/C", [] {});
        // Read anew at each opening, so clearing the flag later removes both Z and Y.
        if (inMenu) {
            canvas.AddDebugButton("Z/Y", [] {});
        }
        canvas.AddDebugToggle("Sound", true, [&](bool on) { events.push_back(on ? "on" : "off"); });
        canvas.AddDebugDropdown("D", "a;;b", 2, [&](int index) { events.push_back(std::to_string(index)); });
        canvas.AddDebugInfo("Stats", [] { return std::string("12 objects"); }, 1);
    });
    TapSwitch();
    Shot("overlay-items");
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"A", "B", "B", "Z", "Y", "Sound", "D", "Stats"}));
    const auto items = AddedItems();
    // An item lies two levels below its menu, inside a container that belongs to the menu.
    EXPECT_EQ(&items[1]->transform().Parent()->Parent()->sceneObject(), &items[0]->sceneObject());
    EXPECT_EQ(items[1]->transform().Parent(), items[2]->transform().Parent()) << "one menu A";

    const Ref<Toggle> sound = items[5].As<Toggle>();
    EXPECT_TRUE(sound->IsOn());
    const Ref<Dropdown> dropdown = items[6].As<Dropdown>();
    // The empty piece between the two semicolons is an option as well, so index 2 is b.
    ASSERT_EQ(dropdown->Options().size(), 3u);
    EXPECT_EQ(dropdown->Options()[1]->text, "");
    EXPECT_EQ(dropdown->Value(), 2);
    // The caption shows the item's name although option 2 is selected.
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "D");
    const Ref<Text> info = items[7]->sceneObject().GetComponentsInChildren<Text>().back();
    EXPECT_EQ(info->GetText(), "12 objects");
    EXPECT_TRUE(events.empty()) << "initial states call nothing";
    Tap(*sound);
    EXPECT_EQ(events, (std::vector<std::string>{"off"}));

    // The first tap closes the overlay and the second opens it, which runs the handler again.
    TapSwitch();
    inMenu = false;
    TapSwitch();
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"A", "B", "B", "Sound", "D", "Stats"}));
    // The toggle was tapped off before the overlay closed. The handler passes true again, and that
    // wins over the earlier state. With Z and Y gone, Sound has moved from index 5 to 3.
    EXPECT_TRUE(Added(3).As<Toggle>()->IsOn()) << "a fresh toggle shows the handler's state";
}

TEST_F(DebugCanvasTest, HandlersMayRegisterOthersWhileTheyRunAndAThrowingOneEndsThePass) {
    int late = 0;
    // The outer handler registers another while the list is being gone through, so the pass must
    // not run into an entry added during it.
    AddHandler([&](DebugCanvas&) { AddHandler([&](DebugCanvas&) { ++late; }); });
    TapSwitch();
    EXPECT_EQ(late, 0) << "a handler added during the pass runs from the next opening";
    // The outer handler and the one it added; the built-in items are not part of this count.
    EXPECT_EQ(DebugCanvas::OpenHandlerCount(), 2);

    DebugCanvas::ClearHandlers(TypeOf<Object>());
    // Closes the overlay, so that the switch below opens it and runs the new handlers.
    TapSwitch();
    AddHandler([](DebugCanvas& canvas) { canvas.AddDebugButton("Before", [] {}); });
    AddHandler([](DebugCanvas&) { throw std::runtime_error("broken handler"); });
    AddHandler([&](DebugCanvas&) { ++late; });
    // Called directly instead of through a tap, so the exception reaches this check.
    EXPECT_THAT([&] { overlay->doSwitch(); }, testing::Throws<std::runtime_error>());
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Before"})) << "what was placed stays";
    EXPECT_EQ(late, 0);
    DebugCanvas::ClearHandlers(TypeOf<Object>());
    // A bare function has no target object, so clearing by target type cannot match it.
    DebugCanvas::addOpenHandler([](const Ref<DebugCanvas>&) {});
    DebugCanvas::ClearHandlers(TypeOf<Object>());
    EXPECT_EQ(DebugCanvas::OpenHandlerCount(), 1) << "a handler without a target stays";
}

TEST_F(DebugCanvasTest, TheOverlayHasTheScreenMasksAndShortcutsRunTheirOwnKind) {
    const Ref<Transform> masks = overlay->transform().Find("screen_masks");
    ASSERT_TRUE(masks);
    EXPECT_TRUE(masks->Find("iPhone_X"));
    EXPECT_TRUE(masks->Find("iPhone_XS_MAX"));

    std::vector<int> kinds;
    // One action for each kind from 0 to 8 records its own number, so a button wired to the wrong
    // kind would show up in the list.
    for (int kind = 0; kind <= 8; ++kind) {
        DebugActionMgr::getInstance()->addAction(static_cast<DebugActionMgr::ACTION_TYPE>(kind),
                                                 [&kinds, kind] { kinds.push_back(kind); });
    }
    TapSwitch();
    Tap(*overlay->testShortcut.Lock()->checkCacheBtn.Lock());
    Tap(*overlay->testShortcut.Lock()->ACTION_T4_Btn.Lock());
    // With the actions cleared, the tap that follows must run nothing, and the list stays at two
    // entries.
    DebugActionMgr::getInstance()->ClearAction();
    Tap(*overlay->testShortcut.Lock()->testReConnectBtn.Lock());
    EXPECT_EQ(kinds, (std::vector<int>{3, 7}));
    EXPECT_FALSE(DebugActionMgr::getInstance()->getAction(DebugActionMgr::ACTION_TYPE::ACTION_T5));
}

TEST_F(DebugCanvasTest, TheSafeAreaTogglesShowTheMaskOfTheClassTheyTry) {
    using ZqFrame::SpecialScreenAdapter;
    EXPECT_EQ(SpecialScreenAdapter::GetScreenType(), SpecialScreenAdapter::SpecialScreenType::Normal);
    TapSwitch();
    ASSERT_EQ(ItemNames(), (std::vector<std::string>{"适配", "iPhone X", "iPhone XS MAX"}));
    // Unfolds the menu first; a folded menu's items are not active and could not be tapped.
    Tap(*Added(0));
    const Ref<Toggle> notch = Added(1).As<Toggle>();
    EXPECT_FALSE(notch->IsOn());
    Tap(*notch);
    Shot("overlay-safe-area");
    const Ref<Transform> masks = overlay->transform().Find("screen_masks");
    EXPECT_TRUE(masks->Find("iPhone_X")->sceneObject().ActiveSelf());
    EXPECT_FALSE(masks->Find("iPhone_XS_MAX")->sceneObject().ActiveSelf());
    EXPECT_EQ(SpecialScreenAdapter::GetScreenType(), SpecialScreenAdapter::SpecialScreenType::iPhone_X);
    // A second tap switches the trial off, which hides the mask and brings back the normal screen
    // type.
    Tap(*notch);
    EXPECT_FALSE(masks->Find("iPhone_X")->sceneObject().ActiveSelf());
    EXPECT_EQ(SpecialScreenAdapter::GetScreenType(), SpecialScreenAdapter::SpecialScreenType::Normal);
}

TEST_F(DebugCanvasTest, AScriptsItemAppearsUnderItsMenuRunsAndGoesWithItsVirtualMachine) {
    const Ref<LuaState> lua = New<LuaState>();
    // The script reaches the class through this export, so it comes before DoString.
    lua->Binder().Export(TypeOf<DebugCanvas>());
    lua->DoString(R"lua(
        pressed = 0
        ZqFrame.Extensions.GameDebug.DebugCanvas.addOpenHandler(function(canvas)
            canvas:AddDebugButton("Script/Hello", function() pressed = pressed + 1 end)
        end)
    )lua");
    // A native handler beside the script's shows that clearing the Lua handlers leaves others in
    // place.
    AddHandler([](DebugCanvas& canvas) { canvas.AddDebugButton("Native", [] {}); });
    TapSwitch();
    ASSERT_EQ(ItemNames(), (std::vector<std::string>{"Script", "Hello", "Native"}));
    Tap(*Added(0));
    Tap(*Added(1));
    Shot("overlay-script-item");
    EXPECT_EQ(lua->Globals()->Get("pressed"), Value(1));

    // The script's handlers go before the state closes; otherwise the next opening would call into
    // a closed machine.
    DebugCanvas::ClearLuaHandlers();
    lua->Close();
    TapSwitch();
    TapSwitch();
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Native"}));
}

TEST_F(DebugCanvasTest, CodeBuiltItemsAreGreyWithABlackLabelAndTheToggleShowsItsMark) {
    const Ref<Button> button = DebugGUI::createItemButton("Spin");
    const Ref<Toggle> toggle = DebugGUI::createItemToggle("Mute");
    // Read before setUIRect below replaces the size.
    EXPECT_EQ(toggle->GetComponent<RectTransform>()->SizeDelta(), Vector2(100, 25));
    const Ref<Transform> screen(&overlay->transform());
    button->transform().SetParent(screen, false);
    toggle->transform().SetParent(screen, false);
    DebugGUI::setUIRect(*button->GetComponent<RectTransform>(), {40, 200, 200, 60});
    DebugGUI::setUIRect(*toggle->GetComponent<RectTransform>(), {300, 200, 200, 60});
    TapSwitch();
    Shot("code-built-items");
    const Ref<Text> label = button->GetComponentInChildren<Text>();
    EXPECT_EQ(std::tuple(label->GetText(), label->GetColor(), label->Alignment()),
              std::tuple("Spin", Color(0, 0, 0, 1), TextAnchor::MiddleCenter));
    EXPECT_EQ(label->GetFont(), Font::GetBuiltin("Arial.ttf"));
    // An unknown font name is an error and does not fall back to another font.
    EXPECT_THROW(Font::GetBuiltin("Times.ttf"), ArgumentError);
    EXPECT_EQ(button->TargetGraphic()->GetColor(), Color(0.8f, 0.8f, 0.8f, 0.5f));
    EXPECT_EQ(toggle->GetGraphic()->sceneObject().Name(), "mak");
    EXPECT_EQ(toggle->GetGraphic()->GetColor(), Color(0, 0, 0.8f, 0.5f));
    EXPECT_FALSE(toggle->IsOn());
    Tap(*toggle);
    EXPECT_TRUE(toggle->IsOn());
}

// Needs no overlay, so it builds on the plain engine fixture.
class ZoneTestTest : public EngineTest {};

TEST_F(ZoneTestTest, EveryFrameLogsWhetherTheReferenceIsEmpty) {
    const Ref<ZoneTest> zone = Spawn<ZoneTest>();
    // Two frames with no reference give two True lines; the one frame after it is set gives the
    // single False.
    RunFrames(2);
    zone->ept = New<SceneObject>("Target");
    RunFrames(1);
    // Counts whole messages that equal the line exactly, so other output does not disturb the
    // numbers.
    const auto count = [&](const std::string& line) { return std::ranges::count(messages, line); };
    EXPECT_EQ(count("ZoneTest ept is empty: True"), 2);
    EXPECT_EQ(count("ZoneTest ept is empty: False"), 1);
}

// Thousands start at 10000, not at 1024: 10000 / 1024 = 9.765625 is written 9.766K. Millions start
// at 10000 times 1024: 10240000 / 1048576 is again 9.766, now with M, while one less still gives
// 9,999.999K. Negative numbers stay plain.
TEST(DebugGUITest, CountsAreWrittenPlainThenInThousandsOfTwoToTheTenThenMillions) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {-5, "-5"},
        {9999, "9999"},
        {10000, "9.766K"},
        {10'239'999, "9,999.999K"},
        {10'240'000, "9.766M"},
        {2'147'483'648, "2,048.000M"},
    };
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(DebugGUI::NumberToString(number), expected) << number;
    }
}

} // namespace
} // namespace Testing
