/*
 * Splits a Lua source into tokens with their offsets and lines, then pairs each opening bracket or
 * block with its closer. Both steps run in the constructor, first the lexer and then the matching
 * over its tokens, and afterwards the object is only read. Token texts are views into the caller's
 * source, not copies, so that source must outlive the `LuaTokens`. Malformed input raises no
 * error: unfinished strings and comments just end early or at the end of the source, and openers
 * without a partner keep `None`.
 */
#include "lua_host/loaders/lua_tokens.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace LuaFramework {
namespace {

using Kind = LuaTokens::Kind;

constexpr std::string_view Keywords[] = {
    "and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "goto",  "if",
    "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",     "until", "while",
};

/// Longest first, so that "..." is not read as ".." and ".".
constexpr std::string_view LongSymbols[] = {"...", "..", "==", "~=", "<=", ">=", "::"};

// Bytes from 0x80 up count as letters, which keeps a name in UTF-8 in one token. The cast is
// needed because a plain `char` may be signed and such bytes negative.
bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsNamePart(char c) {
    return IsNameStart(c) || IsDigit(c);
}

bool IsNewline(char c) {
    return c == '\n' || c == '\r';
}

/// Reads the source once, left to right.
class Lexer {
public:
    explicit Lexer(std::string_view source) : _source(source) {}

    std::vector<LuaTokens::Token> Read() {
        SkipShebang();
        std::vector<LuaTokens::Token> tokens;
        while (SkipBlanksAndComments()) {
            // Start and line are noted before reading, so a string over several lines carries the
            // line on which it opens.
            const std::size_t start = _at;
            const int line = _line;
            const Kind kind = ReadToken();
            tokens.push_back({kind, _source.substr(start, _at - start), start, line});
        }
        return tokens;
    }

private:
    // The zero returned past the end fits none of the lexer's tests, so look-ahead needs no bounds
    // check of its own.
    char At(std::size_t offset) const { return offset < _source.size() ? _source[offset] : '\0'; }

    /// Lua takes "\r\n" and "\n\r" as one line break.
    void SkipNewline() {
        const char first = _source[_at++];
        // Only a different second character belongs to the same break: "\r\n" counts one line,
        // "\n\n" two.
        if (IsNewline(At(_at)) && At(_at) != first) {
            ++_at;
        }
        ++_line;
    }

    void SkipShebang() {
        if (At(0) == '#') {
            while (_at < _source.size() && !IsNewline(_source[_at])) {
                ++_at;
            }
        }
    }

    /// Whether a token follows.
    bool SkipBlanksAndComments() {
        while (_at < _source.size()) {
            const char c = _source[_at];
            if (IsNewline(c)) {
                SkipNewline();
            } else if (c == ' ' || c == '\t' || c == '\v' || c == '\f') {
                ++_at;
            } else if (c == '-' && At(_at + 1) == '-') {
                SkipComment();
            } else {
                return true;
            }
        }
        return false;
    }

    void SkipComment() {
        _at += 2;
        // "--[[" and "--[==[" open a long comment. Anything else, such as "--[=x", has no level
        // and runs to the end of the line.
        if (const int level = LongBracketLevel(); level >= 0) {
            SkipLongBracket(level);
            return;
        }
        while (_at < _source.size() && !IsNewline(_source[_at])) {
            ++_at;
        }
    }

    /// The number of '=' of a long bracket "[==[" that opens here, or -1.
    int LongBracketLevel() const {
        if (At(_at) != '[') {
            return -1;
        }
        std::size_t end = _at + 1;
        while (At(end) == '=') {
            ++end;
        }
        // For "[==[" at 0, `end` stops at 3 and the level is 3 - 0 - 1 = 2; "[[" gives 0, and a
        // plain index bracket as in "a[b]" gives -1.
        return At(end) == '[' ? static_cast<int>(end - _at - 1) : -1;
    }

    /// From the opening bracket past the closing one of the same level, or to the end of the source.
    void SkipLongBracket(int level) {
        _at += static_cast<std::size_t>(level) + 2;
        while (_at < _source.size()) {
            const char c = _source[_at];
            if (IsNewline(c)) {
                SkipNewline();
                continue;
            }
            ++_at;
            if (c != ']') {
                continue;
            }
            // Looks ahead without moving `_at`, since the "]" that ends a failed try may begin the
            // real closer. At level 2, "]=]==]" fails on the first bracket with one "=" and closes
            // from the second.
            std::size_t end = _at;
            while (At(end) == '=') {
                ++end;
            }
            if (At(end) == ']' && static_cast<int>(end - _at) == level) {
                _at = end + 1;
                return;
            }
        }
    }

    Kind ReadToken() {
        const char c = _source[_at];
        if (IsNameStart(c)) {
            return ReadName();
        }
        // Must come before the symbols, or ".5" would be read as "." and "5".
        if (IsDigit(c) || (c == '.' && IsDigit(At(_at + 1)))) {
            ReadNumber();
            return Kind::Number;
        }
        if (c == '"' || c == '\'') {
            ReadQuoted(c);
            return Kind::String;
        }
        // Also tested before the symbols, or "[[" would become two opening brackets and the
        // string's text would be read as code.
        if (const int level = LongBracketLevel(); level >= 0) {
            SkipLongBracket(level);
            return Kind::String;
        }
        ReadSymbol();
        return Kind::Symbol;
    }

    Kind ReadName() {
        const std::size_t start = _at;
        while (_at < _source.size() && IsNamePart(_source[_at])) {
            ++_at;
        }
        const std::string_view name = _source.substr(start, _at - start);
        return std::ranges::find(Keywords, name) != std::end(Keywords) ? Kind::Keyword : Kind::Name;
    }

    /// Decimal and hexadecimal forms with their exponents, and the suffixes of 64-bit and imaginary numbers.
    void ReadNumber() {
        const bool isHex = At(_at) == '0' && (At(_at + 1) == 'x' || At(_at + 1) == 'X');
        // In hexadecimal "e" is a digit, so only "p" may take a sign: "1e+5" is one token, while
        // "0xe+1" is three.
        const char exponent = isHex ? 'p' : 'e';
        while (_at < _source.size()) {
            const char c = _source[_at];
            if ((c | 0x20) == exponent && (At(_at + 1) == '+' || At(_at + 1) == '-')) {
                // Letters, digits and dots are taken as they come, without checking the form, so
                // "3..2" is a single number token. `c | 0x20` lowers the case of the exponent
                // letter.
                _at += 2;
            } else if (IsNamePart(c) || c == '.') {
                ++_at;
            } else {
                return;
            }
        }
    }

    /// An unfinished string ends at the line break, as the compiler's error does.
    void ReadQuoted(char quote) {
        ++_at;
        while (_at < _source.size()) {
            const char c = _source[_at];
            if (c == quote) {
                ++_at;
                return;
            }
            if (IsNewline(c)) {
                return;
            }
            ++_at;
            // The character after a backslash is skipped together with it, so an escaped quote
            // does not close the string and a doubled backslash does not hide the closing quote.
            // An escaped line break carries the string on and goes through `SkipNewline` to keep
            // the line count right.
            if (c == '\\' && _at < _source.size()) {
                if (IsNewline(_source[_at])) {
                    SkipNewline();
                } else {
                    ++_at;
                }
            }
        }
    }

    void ReadSymbol() {
        for (const std::string_view symbol : LongSymbols) {
            if (_source.substr(_at).starts_with(symbol)) {
                _at += symbol.size();
                return;
            }
        }
        // Any other character, even one Lua does not know, becomes a symbol of its own, so reading
        // always moves forward.
        ++_at;
    }

    std::string_view _source;
    std::size_t _at = 0;
    int _line = 1;
};

const LuaTokens::Token PastTheEnd{Kind::Symbol, {}, 0, 0};

/// What closes each kind of opener. "while" and "for" are closed through their "do".
constexpr std::pair<std::string_view, std::string_view> Pairs[] = {
    {"(", ")"},    {"[", "]"},    {"{", "}"},          {"function", "end"},
    {"if", "end"}, {"do", "end"}, {"repeat", "until"},
};

bool IsOpenerKind(Kind kind) {
    return kind == Kind::Symbol || kind == Kind::Keyword;
}

} // namespace

LuaTokens::LuaTokens(std::string_view source) : _source(source), _tokens(Lexer(source).Read()) {
    MatchClosers();
}

const LuaTokens::Token& LuaTokens::operator[](std::size_t index) const {
    return index < _tokens.size() ? _tokens[index] : PastTheEnd;
}

bool LuaTokens::Is(std::size_t index, std::string_view text) const {
    const Token& token = (*this)[index];
    // The kind is tested too, so a name, number or string never matches, whatever its text.
    return IsOpenerKind(token.kind) && token.text == text;
}

std::size_t LuaTokens::Closer(std::size_t index) const {
    // `None` also answers for an index past the end and for a token that opens nothing.
    return index < _closers.size() ? _closers[index] : None;
}

std::string_view LuaTokens::Span(std::size_t first, std::size_t last) const {
    // Indexes are not checked here: both must be below `Count()`, with `first` not after `last`.
    // In "f(a)", tokens 1 to 3 give offset 1 and length 3 + 1 - 1 = 3, the text "(a)".
    const std::size_t begin = _tokens[first].offset;
    return _source.substr(begin, _tokens[last].offset + _tokens[last].text.size() - begin);
}

/// One pass with a stack of open brackets and blocks. A closer that does not fit the innermost opener is
/// skipped, so one stray "end" does not unpair the rest.
void LuaTokens::MatchClosers() {
    _closers.assign(_tokens.size(), None);
    // Holds each opener's index and the closer it waits for. In "if a then f(x) end" the bracket
    // at 4 gets 6, then the "if" at 0 gets 7. An opener that is never closed stays on top and
    // leaves those around it unpaired as well.
    std::vector<std::pair<std::size_t, std::string_view>> open;
    for (std::size_t index = 0; index < _tokens.size(); ++index) {
        const Token& token = _tokens[index];
        if (!IsOpenerKind(token.kind)) {
            continue;
        }
        if (!open.empty() && token.text == open.back().second) {
            _closers[open.back().first] = index;
            open.pop_back();
            continue;
        }
        // "then", "else" and "elseif" are not listed, so a whole "if" chain is closed by its
        // single "end".
        for (const auto& [opener, closer] : Pairs) {
            if (token.text == opener) {
                open.emplace_back(index, closer);
                break;
            }
        }
    }
}

} // namespace LuaFramework
