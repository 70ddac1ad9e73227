#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZqFrame {

/// A compiled regular expression over UTF-8 text, in Perl's syntax. A bad pattern throws `FormatError`.
class Pattern {
public:
    /// One match: where it starts in the text, in bytes, then the whole match and each group.
    struct Match {
        std::size_t offset = 0;
        std::vector<std::string> groups;
    };

    /// With `dotMatchesNewline` a "." also matches a line break.
    explicit Pattern(std::string_view pattern, bool ignoreCase = false, bool dotMatchesNewline = false);
    Pattern(Pattern&&) noexcept;
    Pattern& operator=(Pattern&&) noexcept;
    ~Pattern();

    /// The first match anywhere in the text: the whole match, then each group.
    std::optional<std::vector<std::string>> Search(std::string_view text) const;

    /// Every match, left to right, none overlapping.
    std::vector<Match> SearchAll(std::string_view text) const;

    /// Every match replaced; `$1` and `${name}` in the replacement stand for groups.
    std::string ReplaceAll(std::string_view text, std::string_view replacement) const;

private:
    struct Compiled;

    std::optional<Match> MatchFrom(std::string_view text, std::size_t start) const;

    std::unique_ptr<Compiled> _compiled;
};

} // namespace ZqFrame
