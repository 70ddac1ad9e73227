/*
 * Edits one string typed by the player and mirrors it into a label, a placeholder and a blinking
 * caret. _units holds the text in UTF-16 and is what typing edits, while _text is its UTF-8 form
 * for callers and listeners; Changed carries an edit from the first to the second, and Assign sets
 * both. OnUpdateSelected feeds a frame's keys and characters to the edit methods, but only between
 * ActivateInputField and DeactivateInputField. Each edit redraws through UpdateLabel, which ends
 * in PlaceCaret. The edit methods index _units by _caret without further checks, so _caret has to
 * stay within 0 and the length of _units.
 */
#include "canvas/input_field.h"

#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "canvas/text.h"
#include "host/window.h"
#include "input/event_system.h"
#include "input/input.h"
#include "runtime/listeners.h"
#include "runtime/text.h"
#include "scene/time.h"

#include <cwctype>

namespace Engine {
namespace {

constexpr float CaretWidth = 2;

bool IsDigit(char16_t character) {
    return character >= u'0' && character <= u'9';
}

// Everything past ASCII counts as a letter, so é passes, and so does each half of a surrogate
// pair.
bool IsLetter(char16_t character) {
    return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z') ||
           character > 0x7F;
}

} // namespace

void InputField::SetTextComponent(const Ref<Text>& text) {
    _textComponent = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(const Ref<Graphic>& placeholder) {
    _placeholder = placeholder;
    UpdateLabel();
}

// A negative limit becomes 0, which means no limit. Text already too long is cut at once and
// listeners hear of it: with a limit of 3, "hello" becomes "hel". Raising the limit leaves the
// text as it is.
void InputField::SetCharacterLimit(int limit) {
    _characterLimit = std::max(limit, 0);
    if (_characterLimit > 0 && static_cast<int>(_units.size()) > _characterLimit) {
        Assign(Utf16::ToUtf8(_units.substr(0, static_cast<std::size_t>(_characterLimit))), true);
    }
}

// Sets the validation as well, so a validation chosen earlier through SetCharacterValidation is
// lost; call that one afterwards to combine the two. Text already in the field is not checked
// again.
void InputField::SetContentType(ContentType type) {
    _contentType = type;
    // Indexed by the numeric value of ContentType, so the entries must keep the order of that
    // enum: Pin is 7 and finds the last entry, Integer. A new content type needs its entry at the
    // same place.
    static constexpr CharacterValidation Validations[] = {
        CharacterValidation::None,         CharacterValidation::Integer, CharacterValidation::Decimal,
        CharacterValidation::Alphanumeric, CharacterValidation::Name,    CharacterValidation::EmailAddress,
        CharacterValidation::None,         CharacterValidation::Integer,
    };
    _validation = Validations[static_cast<int>(type)];
    if (type != ContentType::Standard && type != ContentType::Password) {
        _lineType = LineType::SingleLine;
    }
    UpdateLabel();
}

void InputField::SetAsteriskChar(char16_t character) {
    _asteriskChar = character;
    UpdateLabel();
}

InputField::OnValidateInputFunction InputField::OnValidateInput() const {
    return _checks.empty() ? OnValidateInputFunction() : _checks.front();
}

// Add skips an empty function, so passing one here simply clears the list.
void InputField::SetOnValidateInput(const OnValidateInputFunction& check) {
    _checks.clear();
    AddOnValidateInput(check);
}

void InputField::AddOnValidateInput(const OnValidateInputFunction& check) {
    if (check) {
        _checks.push_back(check);
    }
}

void InputField::RemoveOnValidateInput(const OnValidateInputFunction& check) {
    RemoveListener(_checks, check);
}

// Clamping here lets callers pass positions out of range: the left arrow at 0 asks for -1 and
// stays at 0.
void InputField::SetCaretPosition(int position) {
    _caret = std::clamp(position, 0, static_cast<int>(_units.size()));
    PlaceCaret();
}

// Text set this way skips Validate and the checks; only the character limit applies.
void InputField::Assign(const std::string& text, bool notify) {
    std::u16string units = Utf16::FromUtf8(text);
    if (_characterLimit > 0 && static_cast<int>(units.size()) > _characterLimit) {
        units.resize(static_cast<std::size_t>(_characterLimit));
    }
    const std::string stored = Utf16::ToUtf8(units);
    // Compares after the cut, so with a limit of 3 and "abc" stored, assigning "abcd" changes
    // nothing and raises no event. The early return also ends the recursion when a listener sets
    // the same text again.
    if (stored == _text) {
        return;
    }
    _units = std::move(units);
    _text = stored;
    // A shorter text may end before the old caret. This has to come before UpdateLabel, which
    // inserts the composition at _caret.
    _caret = std::min(_caret, static_cast<int>(_units.size()));
    UpdateLabel();
    if (notify) {
        _onValueChanged->Invoke(_text);
    }
}

// Judges one character against the text before it is inserted, with position as the place where it
// would go. The answer is the character unchanged, or 0.
char16_t InputField::Validate(const std::u16string& text, int position, char16_t character) const {
    switch (_validation) {
    case CharacterValidation::None:
        return character;
    case CharacterValidation::Integer:
        // A minus passes only at the very start and only if there is none yet: at position 0 of
        // "-5" a second one is refused.
        return IsDigit(character) ||
                       (character == u'-' && position == 0 && text.find(u'-') == std::u16string::npos)
                   ? character
                   : 0;
    case CharacterValidation::Decimal:
        if (IsDigit(character) ||
            (character == u'-' && position == 0 && text.find(u'-') == std::u16string::npos)) {
            return character;
        }
        // One point is allowed, at any position: "1.5" refuses another.
        return character == u'.' && text.find(u'.') == std::u16string::npos ? character : 0;
    case CharacterValidation::Alphanumeric:
        return IsDigit(character) || IsLetter(character) ? character : 0;
    case CharacterValidation::Name:
        if (character == u' ') {
            // A space needs a character before it that is not a space, so it is refused at the
            // start and at the end of "Ann ". Testing position first keeps the index from going
            // below 0.
            return position > 0 && text[static_cast<std::size_t>(position) - 1] != u' ' ? character : 0;
        }
        return IsLetter(character) || character == u'\'' ? character : 0;
    case CharacterValidation::EmailAddress: {
        static constexpr std::u16string_view Allowed = u"!#$%&'*+-/=?^_`{|}~.@";
        return IsDigit(character) || IsLetter(character) ||
                       Allowed.find(character) != std::u16string_view::npos
                   ? character
                   : 0;
    }
    }
    return 0;
}

// Runs the limit, then the validation, then the checks, and stops at the first refusal. A check
// may answer a different character, which is inserted without passing Validate again.
void InputField::Insert(char16_t character) {
    if (_readOnly || (_characterLimit > 0 && static_cast<int>(_units.size()) >= _characterLimit)) {
        return;
    }
    character = Validate(_units, _caret, character);
    if (character != 0 && !_checks.empty()) {
        const char16_t offered = character;
        // Walks a copy, so a check can add or remove checks while it runs without breaking the
        // loop.
        for (const OnValidateInputFunction& check : std::vector(_checks)) {
            character = check(_text, _caret, offered);
        }
    }
    if (character == 0) {
        return;
    }
    _units.insert(_units.begin() + _caret, character);
    ++_caret;
    Changed();
}

void InputField::Backspace() {
    if (_readOnly || _caret == 0) {
        return;
    }
    // A surrogate pair goes as one character.
    const bool isPair = _caret >= 2 && _units[static_cast<std::size_t>(_caret) - 1] >= 0xDC00 &&
                        _units[static_cast<std::size_t>(_caret) - 1] <= 0xDFFF;
    const int count = isPair ? 2 : 1;
    _units.erase(static_cast<std::size_t>(_caret - count), static_cast<std::size_t>(count));
    _caret -= count;
    Changed();
}

void InputField::Delete() {
    if (_readOnly || _caret >= static_cast<int>(_units.size())) {
        return;
    }
    // Looks forward, so here it is the high surrogate, the first half of a pair, that tells of two
    // units. The caret stays where it is.
    const bool isPair = _units[static_cast<std::size_t>(_caret)] >= 0xD800 &&
                        _units[static_cast<std::size_t>(_caret)] <= 0xDBFF;
    _units.erase(static_cast<std::size_t>(_caret), isPair ? 2 : 1);
    Changed();
}

// Every typed edit ends here, after _units and _caret are both updated. Listeners are called last,
// so they find the text and the label already in step. Restarting the blink shows the caret right
// after a keystroke.
void InputField::Changed() {
    _text = Utf16::ToUtf8(_units);
    _blinkStart = Time::UnscaledNow();
    UpdateLabel();
    _onValueChanged->Invoke(_text);
}

void InputField::UpdateLabel() {
    const Ref<Text> label = _textComponent.Lock();
    // Handled before the label is checked, so a field without a text component still switches its
    // placeholder. Text still being composed hides it too, though _units is empty.
    if (const Ref<Graphic> placeholder = _placeholder.Lock()) {
        placeholder->SetEnabled(_units.empty() && Input::CompositionString().empty());
    }
    if (!label) {
        return;
    }
    const bool hides = _contentType == ContentType::Password || _contentType == ContentType::Pin;
    // One mask character per UTF-16 unit keeps the shown text as long as _units, so _caret points
    // at the same place in both.
    std::u16string shown = hides ? std::u16string(_units.size(), _asteriskChar) : _units;
    // The composition is only shown at the caret; it enters _units once it arrives as typed input.
    if (_isFocused && !Input::CompositionString().empty()) {
        shown.insert(static_cast<std::size_t>(_caret), Utf16::FromUtf8(Input::CompositionString()));
    }
    // Typed markup should appear as plain characters, and not style the label.
    label->SetSupportRichText(false);
    label->SetText(Utf16::ToUtf8(shown));
    PlaceCaret();
}

/// Puts the caret after the glyph before it, or at the start of the text.
void InputField::PlaceCaret() {
    const Ref<Image> caret = _caretImage.Lock();
    const Ref<Text> label = _textComponent.Lock();
    if (!caret || !label) {
        return;
    }
    caret->sceneObject().SetActive(_isFocused);
    if (!_isFocused) {
        return;
    }
    // The label's text may have been set a moment ago; without this the positions below would
    // belong to the old text.
    label->RebuildIfDirty();
    const TextGenerator& layout = label->CachedTextGenerator();
    const auto& characters = layout.Characters();
    const int height = layout.Lines().empty() ? label->FontSize() : layout.Lines().front().height;
    // With no characters the caret goes to the top left corner of the label, as tall as the font
    // size.
    Vector2 place = {label->rectTransform().GetRect().x, label->rectTransform().GetRect().YMax()};
    if (!characters.empty()) {
        const auto index = std::min(static_cast<std::size_t>(_caret), characters.size() - 1);
        place = characters[index].cursorPos;
        // The last entry stands for the end of the text, so the right edge of the entry before it
        // is used. With four entries and _caret at 3, the caret lands at cursorPos.x plus
        // charWidth of entry 2.
        if (index + 1 == characters.size() && index > 0) {
            const UICharInfo& last = characters[index - 1];
            place = {last.cursorPos.x + last.charWidth, last.cursorPos.y};
        }
    }
    RectTransform& rect = caret->rectTransform();
    rect.SetSizeDelta({CaretWidth, static_cast<float>(height)});
    // place.y is the top of the line, and half the height leads down to the caret's middle: a top
    // of 50 and a height of 20 give 40.
    rect.SetAnchoredPosition({place.x, place.y - static_cast<float>(height) / 2});
}

void InputField::ActivateInputField() {
    if (_isFocused || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // Set before Select below: should that call lead back here through OnSelect, the first test
    // returns at once.
    _isFocused = true;
    _caret = static_cast<int>(_units.size());
    _blinkStart = Time::UnscaledNow();
    // The caret object is made on the first focus that finds a label, and before UpdateLabel, so
    // that PlaceCaret can show it at once. Its colour is read from the label only here.
    if (!_caretImage) {
        if (const Ref<Text> label = _textComponent.Lock()) {
            auto object = New<SceneObject>("Caret", label->transform());
            auto rect = object->AddComponent<RectTransform>();
            // Anchored at the label's pivot, the caret's position is in the label's own space.
            rect->SetAnchorMin(label->rectTransform().Pivot());
            rect->SetAnchorMax(label->rectTransform().Pivot());
            auto image = object->AddComponent<Image>();
            image->SetColor(label->GetColor());
            // Otherwise the caret could catch clicks meant for the field beneath it.
            image->SetRaycastTarget(false);
            _caretImage = image;
        }
    }
    Window::StartTextInput();
    UpdateLabel();
    Select();
}

void InputField::DeactivateInputField() {
    if (!_isFocused) {
        return;
    }
    // Cleared before the label and the listeners run, so a listener that deactivates the field
    // again gets no second end event. UpdateLabel then hides the caret and drops any composition
    // from view.
    _isFocused = false;
    Window::StopTextInput();
    UpdateLabel();
    _onEndEdit->Invoke(_text);
}

void InputField::MoveTextEnd(bool) {
    SetCaretPosition(static_cast<int>(_units.size()));
}

void InputField::MoveTextStart(bool) {
    SetCaretPosition(0);
}

// Keys that move or delete act first, then the characters typed in the same frame go in at the new
// caret position. Backspace arrives as a character in the input string, Delete as a key.
void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!_isFocused) {
        return;
    }
    if (Input::GetKeyDown(KeyCode::Delete)) {
        Delete();
    }
    if (Input::GetKeyDown(KeyCode::LeftArrow)) {
        SetCaretPosition(_caret - 1);
    }
    if (Input::GetKeyDown(KeyCode::RightArrow)) {
        SetCaretPosition(_caret + 1);
    }
    if (Input::GetKeyDown(KeyCode::Home)) {
        MoveTextStart(false);
    }
    if (Input::GetKeyDown(KeyCode::End)) {
        MoveTextEnd(false);
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        eventData.Use();
        return;
    }
    for (const char16_t unit : Utf16::FromUtf8(Input::InputString())) {
        if (unit == u'\b') {
            Backspace();
        } else if (unit == u'\n' || unit == u'\r') {
            // Only MultiLineNewline puts the break into the text, and the validation may still
            // refuse it. The other line types end the edit, and what follows in the input string
            // is dropped.
            if (_lineType == LineType::MultiLineNewline) {
                Insert(u'\n');
            } else {
                DeactivateInputField();
                break;
            }
        } else if (unit >= 0x20) {
            Insert(unit);
        }
    }
    // A composition can change without any typed character, so the label is refreshed each frame
    // while there is one.
    if (!Input::CompositionString().empty()) {
        UpdateLabel();
    }
    eventData.Use();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        ActivateInputField();
    }
}

// Lets a field that is still selected after its edit ended be entered again.
void InputField::OnSubmit(BaseEventData&) {
    if (!_isFocused) {
        ActivateInputField();
    }
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnActivate() {
    Selectable::OnActivate();
    // _units is derived data and _text may have been filled without Assign, so it is built again
    // before the label is drawn.
    _units = Utf16::FromUtf8(_text);
    UpdateLabel();
}

// Ends the edit first, so that text input stops and the end event is raised before the base class
// deactivates.
void InputField::OnDeactivate() {
    DeactivateInputField();
    Selectable::OnDeactivate();
}

void InputField::LateTick() {
    const Ref<Image> caret = _caretImage.Lock();
    if (!caret || !_isFocused || _caretBlinkRate <= 0) {
        return;
    }
    // The rate is in blinks per second, and the caret shows for the first half of each: 0.85 gives
    // a period of about 1.18 s with 0.59 s visible. The test above keeps a rate of 0 out of this
    // division.
    const float phase = std::fmod(Time::UnscaledNow() - _blinkStart, 1 / _caretBlinkRate);
    caret->SetEnabled(phase < 0.5f / _caretBlinkRate);
}

} // namespace Engine
