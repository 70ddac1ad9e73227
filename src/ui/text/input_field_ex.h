#pragma once

#include "canvas/input_field.h"

#include <string>

namespace ZqFrame::Item {

/// An input field that refuses halves of surrogate pairs, so that characters beyond the basic plane, most
/// emoji among them, never reach its text.
class ZQ_CLASS InputFieldEx : public Engine::InputField {
public:
    /// 0, which refuses it, for a surrogate; otherwise the character.
    static char16_t ValidateRemojiInput(const std::string& text, int charIndex, char16_t addedChar);

protected:
    void OnCreate() override;
};

} // namespace ZqFrame::Item
