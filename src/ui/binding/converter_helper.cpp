/*
 * Converts a value to a member's type by way of its text. `ConvertTo` first returns what needs no
 * change, then picks a parser by the exact target type. Text that fails to parse throws
 * `FormatError`, while a target type without a parser yields an empty value.
 */
#include "ui/binding/converter_helper.h"

#include "runtime/errors.h"

#include <charconv>

namespace ZqPlugins {
namespace {

template <class T>
Engine::Value Parse(const std::string& text) {
    T number{};
    // `from_chars` stops at the first character it cannot use, so the end is checked too: "12"
    // gives 12, but "12px" stops at "p" and throws. A number out of range, such as "40000" for a
    // 16-bit `short`, sets the error and throws as well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw Engine::FormatError("\"" + text + "\" is not a " + Engine::TypeOf<T>().Name());
    }
    return Engine::Value(number);
}

Engine::Value ParseBool(const std::string& text) {
    if (text == "True" || text == "true") {
        return Engine::Value(true);
    }
    if (text == "False" || text == "false") {
        return Engine::Value(false);
    }
    throw Engine::FormatError("\"" + text + "\" is not a Boolean");
}

} // namespace

Engine::Value ConverterHelper::ConvertTo(const Engine::TypeRef& desiredType, const Engine::Value& paramater) {
    // A nil value returns here whatever the target, so it never reaches a parser and never throws.
    if (paramater.IsNil() || !desiredType || paramater.GetType().IsA(*desiredType)) {
        return paramater;
    }
    const Engine::Type& type = *desiredType;
    const std::string text = paramater.ToString();
    if (type.IsEnum()) {
        const std::optional<std::int64_t> number = type.FindEnumNumber(text);
        if (!number) {
            throw Engine::FormatError("\"" + text + "\" is not a member of " + type.FullName());
        }
        return Engine::Value(Engine::EnumValue{&type, *number});
    }
    if (&type == &Engine::TypeOf<std::string>()) {
        return Engine::Value(text);
    }
    if (&type == &Engine::TypeOf<bool>()) {
        return ParseBool(text);
    }
    if (&type == &Engine::TypeOf<int>()) {
        return Parse<int>(text);
    }
    if (&type == &Engine::TypeOf<float>()) {
        return Parse<float>(text);
    }
    if (&type == &Engine::TypeOf<std::int64_t>()) {
        return Parse<std::int64_t>(text);
    }
    if (&type == &Engine::TypeOf<double>()) {
        return Parse<double>(text);
    }
    if (&type == &Engine::TypeOf<short>()) {
        return Parse<short>(text);
    }
    return {};
}

} // namespace ZqPlugins
