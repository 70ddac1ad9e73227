#pragma once

#include "canvas/text.h"

#include <optional>
#include <string>
#include <vector>

namespace ZqLua {

/// Text helpers for scripts. Widths count a UTF-16 unit below 256 as 1 and any other as 2.
class ZQ_CLASS TextUtil : public Engine::Object {
public:
    static constexpr int minEmoji1 = 14851200;
    static constexpr int maxEmoji1 = 14851775;
    static constexpr int minEmoji2 = 14850176;
    static constexpr int maxEmoji2 = 14851007;

    /// Rich-text tags show as text.
    static std::string FilterRichText(const std::string& s);
    /// In UTF-16 units.
    static int GetLength(const std::string& s);
    static void SetNickName(const Engine::Ref<Engine::Text>& text, const std::string& content, int max_len,
                            bool isReplaceByEllipse);
    static std::string CutNickName(const std::string& content, int max_len, bool isReplaceByEllipse);
    /// Without the characters beyond U+FFFF.
    static std::string RemoveEmoji(const std::string& txt);
    /// Cut to the width, with "…" when something was cut.
    static std::string GetShortName(const std::string& longName, int max_len);
    /// The longest start whose width is at most `length`.
    static std::string CutSubstring(const std::string& s, int length);
    static std::string splitToSingleWorld(const std::string& str, const std::string& c);
    static std::string ExtractChineseTxt(const std::string& oriTxt);
    static std::vector<std::string> stringToChineseList(const std::string& oriTxt);
    static bool strContains(const std::string& oriTxt, const std::string& searchTxt);
    /// The number's text with at most `n` decimals, not rounded.
    static std::string cutStringWithN(const std::string& d, int n);
    static std::string getSubString(const std::string& input, int start, int length);
    /// Fits the text into its rectangle, ending a cut one with "..." and `appendString`.
    static void CutStringByTextWidth(const Engine::Ref<Engine::Text>& des, const std::string& text,
                                     const std::string& appendString);
    static void CutStringByTextWidthAndLineCount(const Engine::Ref<Engine::Text>& des,
                                                 const std::string& text, const std::string& appendString,
                                                 int lineCount);
    static std::string setStringColorFromBrackets(const std::string& color, const std::string& str);
    /// Without characters beyond U+FFFF and two bands of symbols.
    static std::string filterUtf8AndEmoji(const std::string& txt);
    ZQ_NATIVE static bool CheckUtf8CodeLenth(unsigned char from, int& size);
    /// The glyph quads of the label's text laid out in its rectangle with its own settings; none without a
    /// label.
    static std::optional<std::vector<Engine::UIVertex>> GetTextVerts(const Engine::Ref<Engine::Text>& label);
};

} // namespace ZqLua
