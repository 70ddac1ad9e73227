#include "core/utils/text/string_util.h"

#include "core/utils/text/pattern.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/text.h"

#include <algorithm>
#include <set>

namespace ZqFrame {
namespace {

constexpr std::string_view DefaultSeparators = ";|";
constexpr std::int64_t Kilo = 1024;
constexpr std::int64_t Mega = Kilo * Kilo;

std::string TextOf(char16_t unit) {
    return Engine::Utf16::ToUtf8(std::u16string_view(&unit, 1));
}

/// Splits at every character of the set, keeping empty pieces.
std::vector<std::string> SplitAtAny(std::string_view text, std::string_view separators) {
    std::set<char32_t> set;
    for (std::size_t position = 0; position < separators.size();) {
        set.insert(Engine::NextCodePoint(separators, position));
    }
    std::vector<std::string> pieces(1);
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        const char32_t codePoint = Engine::NextCodePoint(text, position);
        if (set.contains(codePoint)) {
            pieces.emplace_back();
        } else {
            pieces.back() += text.substr(start, position - start);
        }
    }
    return pieces;
}

std::vector<std::string> IntegerPieces(std::string_view text, std::string_view separator) {
    const std::string_view trimmed = Engine::Trim(text);
    if (trimmed.empty()) {
        return {};
    }
    return SplitAtAny(trimmed, separator.empty() ? DefaultSeparators : separator);
}

template <class Map>
std::optional<std::string> JoinEntries(const std::optional<Map>& map, char16_t separator1,
                                       char16_t separator2) {
    if (!map) {
        return std::nullopt;
    }
    std::vector<std::string> entries;
    for (const auto& [key, value] : *map) {
        entries.push_back(Engine::Value(key).ToString() + TextOf(separator1) +
                          Engine::Value(value).ToString());
    }
    return Engine::Join(entries, TextOf(separator2));
}

} // namespace

std::string StringUtil::Subsring(std::string_view str, int startIndex, int len) {
    return Engine::Utf16::Substring(str, startIndex, len);
}

std::optional<std::vector<int>> StringUtil::ToIntArray(const std::optional<std::string>& text,
                                                       std::string_view separator) {
    if (!text) {
        return std::nullopt;
    }
    std::vector<int> numbers;
    for (const std::string& piece : IntegerPieces(*text, separator)) {
        numbers.push_back(Engine::ParseNumber<int>(piece).value_or(0));
    }
    return numbers;
}

std::optional<std::vector<int>> StringUtil::ToIntArray(const std::optional<std::string>& text,
                                                       const Engine::Params<std::string>& separator) {
    return ToIntArray(text, Engine::Join(separator, ""));
}

std::optional<Engine::OrderedMap<int, int>>
StringUtil::ToIntDict(const std::optional<std::string>& text, const Engine::Params<std::string>& separator) {
    return ToIntDict(text, Engine::Join(separator, ""));
}

std::optional<Engine::OrderedMap<int, int>> StringUtil::ToIntDict(const std::optional<std::string>& text,
                                                                  std::string_view separator) {
    if (!text) {
        return std::nullopt;
    }
    const std::vector<std::string> pieces = IntegerPieces(*text, separator);
    Engine::OrderedMap<int, int> entries;
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        const std::optional<int> key = Engine::ParseNumber<int>(pieces[i]);
        const std::optional<int> value = Engine::ParseNumber<int>(pieces[i + 1]);
        if (!key || !value || !entries.try_emplace(*key, *value).second) {
            return std::nullopt;
        }
    }
    return entries;
}

std::optional<std::string> StringUtil::ArrayToString(const std::optional<std::vector<int>>& valList,
                                                     char16_t separator) {
    if (!valList) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    std::ranges::transform(*valList, std::back_inserter(texts),
                           [](int value) { return std::to_string(value); });
    return Engine::Join(texts, TextOf(separator));
}

std::optional<std::string>
StringUtil::DictToString(const std::optional<Engine::OrderedMap<int, int>>& valDict, char16_t separator1,
                         char16_t separator2) {
    return JoinEntries(valDict, separator1, separator2);
}

std::optional<std::string>
StringUtil::DictToString(const std::optional<Engine::OrderedMap<std::string, std::string>>& valDict,
                         char16_t separator1, char16_t separator2) {
    return JoinEntries(valDict, separator1, separator2);
}

Engine::OrderedMap<std::string, std::string>
StringUtil::StringToDict(std::string_view msg, char16_t separator1, char16_t separator2) {
    Engine::OrderedMap<std::string, std::string> entries;
    for (const std::string& piece : Engine::Split(msg, TextOf(separator2))) {
        const std::vector<std::string> parts = Engine::Split(piece, TextOf(separator1));
        if (parts.size() != 2) {
            continue;
        }
        if (!entries.try_emplace(parts[0], parts[1]).second) {
            throw Engine::ArgumentError("An item with the same key has already been added. Key: " + parts[0]);
        }
    }
    return entries;
}

bool StringUtil::IsChinese(std::string_view str) {
    return std::ranges::any_of(str, [](char c) { return static_cast<unsigned char>(c) >= 128; });
}

int StringUtil::GetCharLength(std::string_view str) {
    int length = 0;
    for (const char16_t unit : Engine::Utf16::FromUtf8(str)) {
        length += unit < 128 ? 1 : 2;
    }
    return length;
}

std::string StringUtil::Concat(const std::optional<std::vector<std::string>>& words, char16_t seperator) {
    return words ? Engine::Join(*words, TextOf(seperator)) : std::string();
}

std::string StringUtil::BytesToString(const Engine::Bytes& byteList, char16_t separator) {
    std::vector<std::string> texts;
    std::ranges::transform(byteList, std::back_inserter(texts),
                           [](std::uint8_t byte) { return std::to_string(byte); });
    return Engine::Join(texts, TextOf(separator));
}

std::string StringUtil::NumberToString(std::int64_t number, int dot) {
    if (number < Kilo) {
        return std::to_string(number);
    }
    float value = static_cast<float>(number) * (1.0f / Kilo);
    std::string_view unit = "K";
    if (number >= Mega) {
        value *= 1.0f / Kilo;
        unit = "M";
    }
    return Engine::FormatValue(value, "N" + std::to_string(dot)) + std::string(unit);
}

std::string StringUtil::Format(std::string_view formatStr, Engine::Params<Engine::Value> args) {
    return Engine::FormatValues(formatStr, args);
}

std::string StringUtil::Format(std::string_view formatStr, const Engine::Ref<Engine::LuaTable>& luaTable) {
    const std::vector<Engine::Value> args = luaTable ? luaTable->ToArray() : std::vector<Engine::Value>();
    return Engine::FormatValues(formatStr, args);
}

std::string StringUtil::FilterString(std::string_view sourceString, std::string_view rules,
                                     std::string_view replaceStr) {
    return Pattern(rules, true).ReplaceAll(sourceString, replaceStr);
}

bool StringUtil::IsNumberic(std::string_view str) {
    return Engine::ParseNumber<int>(str).has_value();
}

std::vector<std::string> StringUtil::Split(std::string_view str, char16_t separator) {
    return Engine::Split(str, TextOf(separator));
}

std::string StringUtil::Replace(const std::optional<std::string>& str, std::string_view oldValue,
                                std::string_view newValue) {
    if (!str) {
        return {};
    }
    if (oldValue.empty()) {
        throw Engine::ArgumentError("The text to replace must not be empty.");
    }
    return Engine::Replace(*str, oldValue, newValue);
}

bool StringUtil::Contaions(const std::optional<std::string>& str, std::string_view value) {
    return str && str->find(value) != std::string::npos;
}

bool StringUtil::EqualString(const std::optional<std::string>& str1, const std::optional<std::string>& str2) {
    return str1 && str2 && *str1 == *str2;
}

} // namespace ZqFrame
