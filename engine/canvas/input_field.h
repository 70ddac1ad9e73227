#pragma once

#include "canvas/selectable.h"
#include "canvas/ui_event.h"

#include <string>
#include <vector>

namespace Engine {

class Image;
class Text;

class ZQ_DATA InputFieldEvent final : public UIEvent<std::string> {
public:
    using UIEvent::_calls;
    using UIEvent::AddListener;
    using UIEvent::Invoke;
    using UIEvent::RemoveAllListeners;
    using UIEvent::RemoveListener;
};

/// Text that the player types while it is selected. Typed characters pass its validation, then the
/// script's check, which answers the character to insert or 0 to refuse it. Its text shows in its text
/// component, the placeholder while it is empty; lengths are in UTF-16 units.
class ZQ_CLASS InputField : public Selectable,
                            public IUpdateSelectedHandler,
                            public IPointerClickHandler,
                            public ISubmitHandler {
public:
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
    enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };

    /// Answers the character to insert, or 0 to refuse it.
    using OnValidateInputFunction = Delegate<char16_t(const std::string&, int, char16_t)>;

    ZQ_PROPERTY const std::string& GetText() const { return _text; }
    ZQ_PROPERTY void SetText(const std::string& text) { Assign(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Assign(text, false); }
    ZQ_PROPERTY Ref<Text> TextComponent() const { return _textComponent.Lock(); }
    ZQ_PROPERTY void SetTextComponent(const Ref<Text>& text);
    ZQ_PROPERTY Ref<Graphic> Placeholder() const { return _placeholder.Lock(); }
    ZQ_PROPERTY void SetPlaceholder(const Ref<Graphic>& placeholder);
    /// 0 for none.
    ZQ_PROPERTY int CharacterLimit() const { return _characterLimit; }
    ZQ_PROPERTY void SetCharacterLimit(int limit);
    ZQ_PROPERTY ContentType GetContentType() const { return _contentType; }
    ZQ_PROPERTY void SetContentType(ContentType type);
    ZQ_PROPERTY LineType GetLineType() const { return _lineType; }
    ZQ_PROPERTY void SetLineType(LineType type) { _lineType = type; }
    ZQ_PROPERTY CharacterValidation GetCharacterValidation() const { return _validation; }
    ZQ_PROPERTY void SetCharacterValidation(CharacterValidation validation) { _validation = validation; }
    ZQ_PROPERTY bool ReadOnly() const { return _readOnly; }
    ZQ_PROPERTY void SetReadOnly(bool readOnly) { _readOnly = readOnly; }
    ZQ_PROPERTY char16_t AsteriskChar() const { return _asteriskChar; }
    ZQ_PROPERTY void SetAsteriskChar(char16_t character);
    ZQ_PROPERTY float CaretBlinkRate() const { return _caretBlinkRate; }
    ZQ_PROPERTY void SetCaretBlinkRate(float rate) { _caretBlinkRate = rate; }
    ZQ_PROPERTY bool MultiLine() const { return _lineType != LineType::SingleLine; }

    ZQ_PROPERTY InputFieldEvent& OnValueChanged() { return *_onValueChanged; }
    ZQ_PROPERTY InputFieldEvent& OnEndEdit() { return *_onEndEdit; }
    /// The first check, or none.
    ZQ_PROPERTY OnValidateInputFunction OnValidateInput() const;
    /// Replaces every check with this one; an empty one leaves none.
    ZQ_PROPERTY void SetOnValidateInput(const OnValidateInputFunction& check);
    /// Chains a check after the others: each is asked with the same character, and the last one's answer
    /// holds.
    void AddOnValidateInput(const OnValidateInputFunction& check);
    void RemoveOnValidateInput(const OnValidateInputFunction& check);

    ZQ_PROPERTY bool IsFocused() const { return _isFocused; }
    /// In UTF-16 units.
    ZQ_PROPERTY int CaretPosition() const { return _caret; }
    ZQ_PROPERTY void SetCaretPosition(int position);
    void ActivateInputField();
    void DeactivateInputField();
    void MoveTextEnd(bool shift);
    void MoveTextStart(bool shift);
    void ForceLabelUpdate() { UpdateLabel(); }

    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void LateTick() override;

private:
    void Assign(const std::string& text, bool notify);
    /// Answers 0 for a character that the validation refuses.
    char16_t Validate(const std::u16string& text, int position, char16_t character) const;
    void Insert(char16_t character);
    void Backspace();
    void Delete();
    void Changed();
    void UpdateLabel();
    void PlaceCaret();

    ZQ_FIELD Weak<Text> _textComponent;
    ZQ_FIELD Weak<Graphic> _placeholder;
    ZQ_FIELD std::string _text;
    ZQ_FIELD int _characterLimit = 0;
    ZQ_FIELD ContentType _contentType = ContentType::Standard;
    ZQ_FIELD LineType _lineType = LineType::SingleLine;
    ZQ_FIELD CharacterValidation _validation = CharacterValidation::None;
    ZQ_FIELD bool _readOnly = false;
    ZQ_FIELD char16_t _asteriskChar = u'*';
    ZQ_FIELD float _caretBlinkRate = 0.85f;
    std::vector<OnValidateInputFunction> _checks;
    ZQ_FIELD Ref<InputFieldEvent> _onValueChanged = New<InputFieldEvent>();
    ZQ_FIELD Ref<InputFieldEvent> _onEndEdit = New<InputFieldEvent>();
    std::u16string _units;
    int _caret = 0;
    bool _isFocused = false;
    float _blinkStart = 0;
    Weak<Image> _caretImage;
};

} // namespace Engine
