#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace LuaFramework {

/// The tokens of a Lua source, for checks that read scripts without running them. Comments and blanks are
/// dropped; a malformed source still gives tokens, so the check can run before or after the compiler's.
class LuaTokens {
public:
    enum class Kind : std::uint8_t { Name, Keyword, Number, String, Symbol };

    /// Stands for no token, as a matching closer of an opener that is never closed.
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

    struct Token {
        Kind kind;
        /// The token as written, quotes and brackets included.
        std::string_view text;
        std::size_t offset;
        /// Counted from 1, as Lua counts.
        int line;
    };

    explicit LuaTokens(std::string_view source);

    std::size_t Count() const { return _tokens.size(); }
    /// Past the end, a symbol with no text, so that look-ahead needs no bounds check.
    const Token& operator[](std::size_t index) const;
    /// Whether the token at `index` is the symbol or keyword `text`.
    bool Is(std::size_t index, std::string_view text) const;

    /// The closer of the bracket or block that opens at `index` ("(", "[", "{", "function", "if", "do",
    /// "repeat"), else `None`.
    std::size_t Closer(std::size_t index) const;

    /// The source from the start of one token to the end of another.
    std::string_view Span(std::size_t first, std::size_t last) const;

private:
    void MatchClosers();

    std::string_view _source;
    std::vector<Token> _tokens;
    std::vector<std::size_t> _closers;
};

} // namespace LuaFramework
