/*
 * Builds dropdowns and a text field on an overlay canvas, clicks them at fixed screen points and
 * checks what they report and show. The fixture adds the event system and the raycaster first,
 * since the taps reach the controls through them. MakeDropdown assembles either dropdown class
 * from the same parts, so both tests share one geometry: the box spans heights 150 to 200 and the
 * list hangs from 150 downwards. The field test depends on frame counts, because its control acts
 * some time after the click.
 */
#include "canvas/graphic_raycaster.h"
#include "canvas/text.h"
#include "canvas/toggle.h"
#include "input/event_system.h"
#include "input/input.h"
#include "render/drawing_fixture.h"
#include "ui/text/dropdown_ex.h"
#include "ui/text/dropdown_fixed_heigth.h"
#include "ui/text/input_filed_delay.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame::Item;

/// Form controls under a real event system fed with mouse clicks.
class FormControlsTest : public DrawingTest {
protected:
    FormControlsTest() {
        New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeOverlay();
        canvas->sceneObject().AddComponent<GraphicRaycaster>();
    }

    static Ref<Text> MakeLabel(Transform& parent, const std::string& name) {
        auto rect = New<SceneObject>(name, parent)->AddComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        auto text = rect->sceneObject().AddComponent<Text>();
        // The label covers its whole parent, so it must not catch the clicks meant for the box or
        // the item beneath it.
        text->SetRaycastTarget(false);
        return text;
    }

    /// A box at the top whose list of 40-high items hangs below it, under a header that is no item.
    template <class T>
    Ref<T> MakeDropdown() {
        const Ref<Image> box = MakeImage(canvas->transform(), {0, 150}, {200, 50}, Color::White());
        const Ref<T> dropdown = box->sceneObject().AddComponent<T>();
        dropdown->SetCaptionText(MakeLabel(box->transform(), "Label"));
        const Ref<Image> list = MakeImage(box->transform(), {0, -120}, {200, 120}, Color::Gray());
        list->sceneObject().SetName("Template");
        MakeRect(list->transform(), {0, 0}, {10, 10}, "Header");
        const Ref<Image> item = MakeImage(list->transform(), {0, 80}, {200, 40}, Color::White());
        item->sceneObject().SetName("Item");
        item->sceneObject().AddComponent<Toggle>();
        dropdown->SetItemText(MakeLabel(item->transform(), "Item Label"));
        dropdown->SetTemplate(list->rectTransform());
        // The template stays off; the list that opens is a separate child, which the tests find as
        // "Dropdown List".
        list->sceneObject().SetActive(false);
        dropdown->AddOptions(std::vector<std::string>{"one", "two", "three"});
        return dropdown;
    }

    Ref<Canvas> canvas;
};

TEST_F(FormControlsTest, AnOptionClickReportsItsPlaceAmongAllItsSiblings) {
    const Ref<DropdownEx> dropdown = MakeDropdown<DropdownEx>();
    std::vector<int> reported;
    dropdown->onOptionSelecCB = [&](int position) { reported.push_back(position); };
    Tap({100, 175});
    ASSERT_TRUE(dropdown->IsExpanded());
    // Items are 40 high from 150 down, so "one" spans 110 to 150, "two" 70 to 110 and "three" 30
    // to 70. Height 90 is the middle of "two", and 50 below is the middle of "three".
    Tap({100, 90});
    EXPECT_EQ(dropdown->Value(), 1);
    ASSERT_EQ(reported.size(), 1u);
    // The header and the hidden item template come first.
    EXPECT_EQ(reported[0], 3);

    dropdown->onOptionSelecCB = nullptr;
    Tap({100, 175});
    Tap({100, 50});
    EXPECT_EQ(dropdown->Value(), 2) << "without a callback the choice still happens";
    // The explicit std::string selects the overload that sets the caption's words, not the one in
    // MakeDropdown that takes a label. The chosen value must stay 2.
    dropdown->SetCaptionText(std::string("custom"));
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "custom");
    EXPECT_EQ(dropdown->Value(), 2);
}

TEST_F(FormControlsTest, TheOpenedListIsAlwaysOneHundredAndSixtyHigh) {
    const Ref<DropdownFixedHeigth> dropdown = MakeDropdown<DropdownFixedHeigth>();
    Tap({100, 175});
    const Ref<Transform> list = dropdown->transform().Find("Dropdown List");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetComponent<RectTransform>()->SizeDelta(), Vector2(200, 160));
    Tap({100, 5});
    RunFrames();
    EXPECT_FALSE(dropdown->transform().Find("Dropdown List")) << "closing leaves nothing to resize";
}

TEST_F(FormControlsTest, AFieldFinishesEditingHalfASecondAfterLosingTheSelection) {
    const Ref<Image> box = MakeImage(canvas->transform(), {10, 10}, {180, 40}, Color::White());
    // The object is off while the component is added and given its label, so the field is first
    // switched on with its text component in place.
    box->sceneObject().SetActive(false);
    const Ref<InputFiledDelay> field = box->sceneObject().AddComponent<InputFiledDelay>();
    field->SetTextComponent(MakeLabel(box->transform(), "Text"));
    box->sceneObject().SetActive(true);
    std::vector<std::string> ends;
    field->OnEndEdit().AddListener([&](std::string text) { ends.push_back(text); });
    Tap({100, 30});
    ASSERT_TRUE(field->IsFocused());
    Input::FeedText("dice");
    RunFrames();
    Tap({100, 150});
    EXPECT_TRUE(field->IsFocused()) << "still editing";
    // The field is selected again before the delay has run out. That must not cancel the pending
    // end: six frames are too few for it, ten more are enough, and it arrives just once.
    Tap({100, 30});
    RunFrames(6);
    EXPECT_TRUE(ends.empty());
    RunFrames(10);
    EXPECT_EQ(ends, std::vector<std::string>{"dice"}) << "the deselect before the reselect still arrived";
}

} // namespace
} // namespace Testing
