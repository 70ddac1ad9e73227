/*
 * Cuts, filters and measures text for labels and scripts. Work that depends on single characters
 * mostly goes through UTF-16: the UTF-8 input is converted to units, shortened or filtered, and
 * converted back, while the emoji filter walks the raw bytes with the lead-byte size test. The two
 * cutters by label width share one search that writes trial texts into the label and asks it how
 * wide they are. Nothing is kept between calls; the only lasting effect is the text set on a
 * label.
 */
#include "lua_host/helpers/text_util.h"

#include "canvas/rect_transform.h"
#include "runtime/text.h"

namespace ZqLua {

using namespace Engine;

namespace {

int WidthOf(char16_t unit) {
    return unit < 256 ? 1 : 2;
}

// Measuring works on the label's own text, so each candidate has to be set before its width is
// read, and the one that fits is simply left in place. A text of fewer than two units stays uncut
// even when it is too wide.
void Fit(Text& label, const std::string& des, const std::string& appendString, float limit) {
    label.SetText(des);
    const std::u16string units = Utf16::FromUtf8(des);
    if (units.size() < 2 || label.PreferredWidth() <= limit) {
        return;
    }
    // Tries the longest start first: "abcd" gives "abc...", "ab...", then "a...", each followed by
    // `appendString`. When none fits, the label keeps the last one.
    for (int k = static_cast<int>(units.size()) - 1; k >= 1; --k) {
        label.SetText(Utf16::ToUtf8(units.substr(0, k)) + "..." + appendString);
        if (label.PreferredWidth() <= limit) {
            return;
        }
    }
}

Vector2 SizeOf(const Text& label) {
    // A transform of another kind has no rectangle, so the size falls back to a default `Vector2`.
    const auto* rect = dynamic_cast<const RectTransform*>(&label.transform());
    return rect ? rect->GetRect().Size() : Vector2();
}

float WidthLimit(const Text& label) {
    return SizeOf(label).x;
}

} // namespace

std::string TextUtil::FilterRichText(const std::string& s) {
    // The empty bold pair parts the "<" from the tag name, so "<b>" becomes "<<b></b>b>" and is no
    // longer read as a tag.
    return Replace(s, "<", "<<b></b>");
}

int TextUtil::GetLength(const std::string& s) {
    return Utf16::Length(s);
}

void TextUtil::SetNickName(const Ref<Text>& text, const std::string& content, int max_len,
                           bool isReplaceByEllipse) {
    text->SetText(CutNickName(content, max_len, isReplaceByEllipse));
}

std::string TextUtil::CutNickName(const std::string& content, int max_len, bool isReplaceByEllipse) {
    if (content.empty()) {
        return "";
    }
    // Emoji go first, so that units which will not be shown use up none of `max_len`.
    const std::string plain = RemoveEmoji(content);
    return isReplaceByEllipse ? GetShortName(plain, max_len) : CutSubstring(plain, max_len);
}

std::string TextUtil::RemoveEmoji(const std::string& txt) {
    std::u16string units = Utf16::FromUtf8(txt);
    // A character beyond U+FFFF is a pair of units in this range, as U+1F600 is D83D DE00, so both
    // halves go together. Symbols below U+10000 stay.
    std::erase_if(units, [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; });
    return Utf16::ToUtf8(units);
}

std::string TextUtil::GetShortName(const std::string& longName, int max_len) {
    const std::string cut = CutSubstring(longName, max_len);
    // The ellipsis comes on top of `max_len`: "abcdef" with 4 gives "abcd…".
    return Utf16::Length(cut) < Utf16::Length(longName) ? cut + "\u2026" : cut;
}

std::string TextUtil::CutSubstring(const std::string& s, int length) {
    const std::u16string units = Utf16::FromUtf8(s);
    const int count = static_cast<int>(units.size());
    // No unit is wider than 2, so a text whose doubled unit count is within `length` fits whole
    // and needs no measuring.
    if (units.empty() || length / 2 >= count || length >= 2 * count) {
        return s;
    }
    int width = 0;
    std::size_t taken = 0;
    // Stops at the first unit that does not fit, even if a narrower one follows: "ab中c" with 3
    // gives "ab", as 中 would make the width 4. A `length` of zero or less gives an empty text.
    while (taken < units.size() && width + WidthOf(units[taken]) <= length) {
        width += WidthOf(units[taken++]);
    }
    return Utf16::ToUtf8(units.substr(0, taken));
}

// Puts a line break between neighbouring units, so "abc" shows as three lines, with no break after
// the last.
std::string TextUtil::splitToSingleWorld(const std::string& str, const std::string&) {
    const std::u16string units = Utf16::FromUtf8(str);
    std::u16string spaced;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (i > 0) {
            spaced += u'\n';
        }
        spaced += units[i];
    }
    return Utf16::ToUtf8(spaced);
}

std::string TextUtil::ExtractChineseTxt(const std::string& oriTxt) {
    std::u16string units = Utf16::FromUtf8(oriTxt);
    // Punctuation, digits and Latin letters fall outside this range and are dropped: "a中1" gives
    // "中".
    std::erase_if(units, [](char16_t unit) { return unit < 0x4E00 || unit > 0x9FA5; });
    return Utf16::ToUtf8(units);
}

std::vector<std::string> TextUtil::stringToChineseList(const std::string& oriTxt) {
    std::vector<std::string> list;
    // Each unit gets its own entry whatever its script, letters and punctuation included.
    for (const char16_t unit : Utf16::FromUtf8(oriTxt)) {
        list.push_back(Utf16::ToUtf8(std::u16string(1, unit)));
    }
    return list;
}

bool TextUtil::strContains(const std::string& oriTxt, const std::string& searchTxt) {
    // An empty `searchTxt` is found in every text.
    return oriTxt.find(searchTxt) != std::string::npos;
}

std::string TextUtil::cutStringWithN(const std::string& d, int n) {
    const std::size_t point = d.find('.');
    // `max` keeps a negative `n` from turning into a huge unsigned number. "3.14159" with 2 gives
    // "3.14", "3.1" with 2 comes back unchanged, and 0 drops the point too, giving "3".
    if (point == std::string::npos || d.size() - point - 1 < static_cast<std::size_t>(std::max(n, 0))) {
        return d;
    }
    return n <= 0 ? d.substr(0, point) : d.substr(0, point + 1 + n);
}

std::string TextUtil::getSubString(const std::string& input, int start, int length) {
    return Utf16::Substring(input, start, length);
}

void TextUtil::CutStringByTextWidth(const Ref<Text>& des, const std::string& text,
                                    const std::string& appendString) {
    if (des) {
        Fit(*des, text, appendString, WidthLimit(*des));
    }
}

void TextUtil::CutStringByTextWidthAndLineCount(const Ref<Text>& des, const std::string& text,
                                                const std::string& appendString, int lineCount) {
    if (des) {
        // The limit is the width of all lines laid end to end: a label 200 wide with 3 lines
        // allows 600.
        Fit(*des, text, appendString, WidthLimit(*des) * static_cast<float>(lineCount));
    }
}

std::string TextUtil::setStringColorFromBrackets(const std::string& color, const std::string& str) {
    // "{hp}" with the colour red becomes "<color=red>hp</color>".
    return Replace(Replace(str, "{", "<color=" + color + ">"), "}", "</color>");
}

bool TextUtil::CheckUtf8CodeLenth(unsigned char from, int& size) {
    // Longest form first, because a longer lead byte also has the bits of the shorter masks: 0xE4
    // fits 0xE0 at index 3, giving 3, but would fit 0xC0 as well. ASCII and continuation bytes fit
    // no mask and count as 1.
    constexpr unsigned char masks[] = {0xFC, 0xF8, 0xF0, 0xE0, 0xC0};
    for (int i = 0; i < 5; ++i) {
        if ((from & masks[i]) == masks[i]) {
            size = 6 - i;
            return true;
        }
    }
    size = 1;
    return true;
}

std::optional<std::vector<UIVertex>> TextUtil::GetTextVerts(const Ref<Text>& label) {
    if (!label) {
        return std::nullopt;
    }
    TextGenerator generator;
    generator.Populate(label->GetText(), label->GetGenerationSettings(SizeOf(*label)));
    return generator.Verts();
}

std::string TextUtil::filterUtf8AndEmoji(const std::string& txt) {
    std::string kept;
    for (std::size_t at = 0; at < txt.size();) {
        int size = 1;
        CheckUtf8CodeLenth(static_cast<unsigned char>(txt[at]), size);
        const std::size_t length = static_cast<std::size_t>(size);
        // Sequences of four bytes or more encode characters beyond U+FFFF. One that is cut off at
        // the end of the text is dropped too, which keeps the byte reads below within bounds.
        if (size > 3 || at + length > txt.size()) {
            at += length;
            continue;
        }
        if (size == 3) {
            // Packs the three bytes, first one highest, to compare them with the bands, whose
            // bounds are themselves excluded. U+2601 is E2 98 81, that is 14850177, just above
            // `minEmoji2`, so it is dropped.
            const int number = (static_cast<unsigned char>(txt[at]) << 16) |
                               (static_cast<unsigned char>(txt[at + 1]) << 8) |
                               static_cast<unsigned char>(txt[at + 2]);
            const bool isSymbol =
                (number > minEmoji1 && number < maxEmoji1) || (number > minEmoji2 && number < maxEmoji2);
            if (isSymbol) {
                at += length;
                continue;
            }
        }
        kept.append(txt, at, length);
        at += length;
    }
    return kept;
}

} // namespace ZqLua
