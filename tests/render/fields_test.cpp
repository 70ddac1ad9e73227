/*
 * Drives input fields and a dropdown the way a player would, with taps and typed text, and checks
 * their values, events and visible labels. The fixture sets up an event system and a canvas with a
 * raycaster, through which a tap finds its target. Each tap or typed string runs frames before
 * returning, so results can be checked straight after it. Tap points are screen pixels, worked out
 * from the rectangles each test builds.
 */
#include "canvas/dropdown.h"
#include "canvas/graphic_raycaster.h"
#include "canvas/input_field.h"
#include "canvas/text.h"
#include "canvas/toggle.h"
#include "input/event_system.h"
#include "input/input.h"
#include "render/drawing_fixture.h"

namespace Testing {
namespace {

using namespace Engine;

class FieldsTest : public DrawingTest {
protected:
    // The base class has opened the window by now, which the canvas covers.
    FieldsTest() {
        New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeOverlay();
        canvas->sceneObject().AddComponent<GraphicRaycaster>();
    }

    // The label is stretched over its whole parent, so it must not be a raycast target: otherwise
    // it would take the taps meant for the box behind it.
    static Ref<Text> MakeLabel(Transform& parent, const std::string& name) {
        auto object = New<SceneObject>(name, parent);
        auto rect = object->AddComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        auto text = object->AddComponent<Text>();
        text->SetRaycastTarget(false);
        return text;
    }

    static void Type(const std::string& text) {
        Input::FeedText(text);
        RunFrames(1);
    }

    // The box covers x 10 to 190 and y 10 to 50, so a tap must land there to focus the field. Text
    // and placeholder are separate labels on top of each other.
    Ref<InputField> MakeField() {
        const Ref<Image> box = MakeImage(canvas->transform(), {10, 10}, {180, 40}, Color::White());
        auto field = box->sceneObject().AddComponent<InputField>();
        field->SetTextComponent(MakeLabel(box->transform(), "Text"));
        field->SetPlaceholder(MakeLabel(box->transform(), "Placeholder"));
        return field;
    }

    Ref<Canvas> canvas;
};

TEST_F(FieldsTest, AClickedFieldTakesTypedTextUntilReturn) {
    const Ref<InputField> field = MakeField();
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field->OnValueChanged().AddListener([&](std::string text) { changes.push_back(text); });
    field->OnEndEdit().AddListener([&](std::string text) { ends.push_back(text); });

    Tap({100, 30});
    ASSERT_TRUE(field->IsFocused());
    Type("ab");
    // The backspace removes the b before c and the last character are added. A change is reported
    // for every character handled, not once per typed string, hence five entries.
    Type("\bc骰");
    EXPECT_EQ(field->GetText(), "ac骰");
    EXPECT_EQ(field->TextComponent()->GetText(), "ac骰");
    EXPECT_FALSE(field->Placeholder()->Enabled());
    EXPECT_EQ(changes, std::vector<std::string>({"a", "ab", "a", "ac", "ac骰"}));
    // Return ends the edit and reports the final text once. With the focus gone, later typing has
    // no effect.
    Type("\n");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>({"ac骰"}));
    Type("zz");
    EXPECT_EQ(field->GetText(), "ac骰");
}

TEST_F(FieldsTest, ValidationLimitsAndTheScriptCheckFilterCharacters) {
    const Ref<InputField> field = MakeField();
    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetCharacterLimit(4);
    field->SetOnValidateInput(
        [](const std::string&, int, char16_t added) { return added == u'7' ? u'\0' : added; });
    field->ActivateInputField();
    // The letter is no digit, the 7 is dropped by the check's null answer, and the second minus is
    // not at the start. That leaves -123, whose four characters reach the limit, so 4 and 5 are
    // refused.
    Type("-1a7-2345");
    EXPECT_EQ(field->GetText(), "-123");

    // Of two chained checks, the last one's answer holds.
    field->SetCharacterLimit(0);
    field->AddOnValidateInput(
        [](const std::string&, int, char16_t added) { return added == u'9' ? u'8' : added; });
    // The first check rejects the 7, but the second returns it unchanged and its answer counts.
    // The 9 becomes an 8. A limit of 0 means none, or neither would fit.
    Type("79");
    EXPECT_EQ(field->GetText(), "-12378");

    field->SetContentType(InputField::ContentType::Password);
    field->SetCharacterLimit(0);
    // Removes the checks, so the password text is tested without them.
    field->SetOnValidateInput({});
    field->SetText("");
    Type("key");
    // Only the label is masked; the field keeps the real text.
    EXPECT_EQ(field->TextComponent()->GetText(), "***");
    EXPECT_EQ(field->GetText(), "key");
}

TEST_F(FieldsTest, ADropdownListsItsOptionsAndTakesTheChosenOne) {
    const Ref<Image> box = MakeImage(canvas->transform(), {0, 150}, {200, 50}, Color::White());
    const Ref<Dropdown> dropdown = box->sceneObject().AddComponent<Dropdown>();
    dropdown->SetCaptionText(MakeLabel(box->transform(), "Label"));

    // A list of 40-high items that hangs below the box.
    const Ref<Image> list = MakeImage(box->transform(), {0, -120}, {200, 120}, Color::Gray());
    list->sceneObject().SetName("Template");
    const Ref<Image> item = MakeImage(list->transform(), {0, 80}, {200, 40}, Color::White());
    item->sceneObject().SetName("Item");
    item->sceneObject().AddComponent<Toggle>();
    dropdown->SetItemText(MakeLabel(item->transform(), "Item Label"));
    dropdown->SetTemplate(list->rectTransform());
    // The template stays hidden; what opens is a separate object called Dropdown List, looked up
    // below.
    list->sceneObject().SetActive(false);
    dropdown->AddOptions(std::vector<std::string>{"one", "two", "three"});
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "one");
    std::vector<int> chosen;
    // Added after the options, so the list holds only what is chosen by tapping.
    dropdown->OnValueChanged().AddListener([&](int value) { chosen.push_back(value); });

    Tap({100, 175});
    ASSERT_TRUE(dropdown->IsExpanded());
    const Ref<Transform> shown = box->transform().Find("Dropdown List");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetComponentsInChildren<Toggle>().size(), 3u);
    // The second item: 40 below the first, which spans 110 to 150.
    Tap({100, 90});
    EXPECT_FALSE(dropdown->IsExpanded());
    // Values count from zero, so the second item reports 1.
    EXPECT_EQ(chosen, std::vector<int>({1}));
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "two");

    Tap({100, 175});
    // This point is below the list, which ends at 30: the tap closes it and the value stays as it
    // was.
    Tap({100, 5});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 1);
    // The closed list is gone only after another frame, so the search has to wait for it.
    RunFrames(1);
    EXPECT_FALSE(SceneObject::Find("Dropdown List"));
}

} // namespace
} // namespace Testing
