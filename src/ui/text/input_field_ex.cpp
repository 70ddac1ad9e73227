/*
 * Registers a validator at creation that sees one UTF-16 unit at a time, so a pair such as D83D
 * DE00 is refused as two separate halves.
 */
#include "ui/text/input_field_ex.h"

namespace ZqFrame::Item {

char16_t InputFieldEx::ValidateRemojiInput(const std::string& /*text*/, int /*charIndex*/,
                                           char16_t addedChar) {
    const bool isSurrogate = addedChar >= 0xD800 && addedChar <= 0xDFFF;
    return isSurrogate ? u'\0' : addedChar;
}

void InputFieldEx::OnCreate() {
    InputField::OnCreate();
    AddOnValidateInput(OnValidateInputFunction(&ValidateRemojiInput));
}

} // namespace ZqFrame::Item
