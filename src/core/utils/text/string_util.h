#pragma once

#include "lua/lua_handles.h"
#include "runtime/bytes.h"
#include "runtime/containers.h"
#include "runtime/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZqFrame {

/// The text helpers that scripts call most: splitting into numbers and maps, joining, display lengths, byte
/// counts and formats. A separator set is a text whose every character splits; empty means ";" and "|".
class ZQ_CLASS StringUtil : public Engine::Object {
public:
    /// `len` UTF-16 units from `startIndex`; throws for a range outside the text.
    static std::string Subsring(std::string_view str, int startIndex, int len);

    /// Trimmed, then split with empty pieces kept; a piece that is no 32-bit integer reads as 0.
    /// Each character of the separators splits; without any, ";" and "|" do.
    ZQ_NATIVE static std::optional<std::vector<int>> ToIntArray(const std::optional<std::string>& text,
                                                                std::string_view separator = {});
    static std::optional<std::vector<int>> ToIntArray(const std::optional<std::string>& text,
                                                      const Engine::Params<std::string>& separator);
    /// Pieces taken as key, value, key, value; none at all when a piece is no integer or a key repeats.
    ZQ_NATIVE static std::optional<Engine::OrderedMap<int, int>>
    ToIntDict(const std::optional<std::string>& text, std::string_view separator = {});
    static std::optional<Engine::OrderedMap<int, int>>
    ToIntDict(const std::optional<std::string>& text, const Engine::Params<std::string>& separator);

    static std::optional<std::string> ArrayToString(const std::optional<std::vector<int>>& valList,
                                                    char16_t separator);
    static std::optional<std::string> DictToString(const std::optional<Engine::OrderedMap<int, int>>& valDict,
                                                   char16_t separator1, char16_t separator2);
    static std::optional<std::string>
    DictToString(const std::optional<Engine::OrderedMap<std::string, std::string>>& valDict,
                 char16_t separator1, char16_t separator2);
    /// Pieces that do not split into exactly two parts are skipped; a repeated key throws.
    static Engine::OrderedMap<std::string, std::string>
    StringToDict(std::string_view msg, char16_t separator1, char16_t separator2);

    /// Anything outside ASCII counts.
    static bool CheckIsChinese(char16_t c) { return c >= 128; }
    static bool IsChinese(std::string_view str);
    /// ASCII characters count 1, every other UTF-16 unit 2.
    static int GetCharLength(std::string_view str);

    static std::string Concat(const std::optional<std::vector<std::string>>& words, char16_t seperator);
    static std::string BytesToString(const Engine::Bytes& byteList, char16_t separator);

    /// A byte count in K or M from 1024 on, with `dot` decimals: 1536 gives "1.5K" for `dot` 1.
    static std::string NumberToString(std::int64_t number, int dot);

    /// One Lua table gives the values of its array part; any other arguments are the values.
    static std::string Format(std::string_view formatStr, const Engine::Ref<Engine::LuaTable>& luaTable);
    static std::string Format(std::string_view formatStr, Engine::Params<Engine::Value> args);

    /// Every match of `rules`, ignoring case, replaced.
    static std::string FilterString(std::string_view sourceString, std::string_view rules,
                                    std::string_view replaceStr);

    static bool IsNumberic(std::string_view str);
    static std::vector<std::string> Split(std::string_view str, char16_t separator);
    /// What a text builder, or any object, has made so far: its text form; "" for none.
    static std::string StringBuilderToString(const Engine::Ref<Engine::Object>& strBuilder) {
        return strBuilder ? strBuilder->ToString() : "";
    }
    static std::string Replace(const std::optional<std::string>& str, std::string_view oldValue,
                               std::string_view newValue);
    static bool Contaions(const std::optional<std::string>& str, std::string_view value);
    /// False when either is missing, even both.
    static bool EqualString(const std::optional<std::string>& str1, const std::optional<std::string>& str2);
};

} // namespace ZqFrame
