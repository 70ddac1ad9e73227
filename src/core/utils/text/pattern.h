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
    explicit Pattern(std::string_view pattern, bool ignoreCase = false);
    Pattern(Pattern&&) noexcept;
    Pattern& operator=(Pattern&&) noexcept;
    ~Pattern();

    /// The first match anywhere in the text: the whole match, then each group.
    std::optional<std::vector<std::string>> Search(std::string_view text) const;

    /// Every match replaced; `$1` and `${name}` in the replacement stand for groups.
    std::string ReplaceAll(std::string_view text, std::string_view replacement) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> _compiled;
};

} // namespace ZqFrame
