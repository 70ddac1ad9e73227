#include "core/utils/text/pattern.h"

#include "runtime/errors.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>

namespace ZqFrame {
namespace {

std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(code, buffer, sizeof buffer);
    return reinterpret_cast<const char*>(buffer);
}

PCRE2_SPTR Units(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.data());
}

struct MatchData {
    explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    ~MatchData() { pcre2_match_data_free(data); }

    pcre2_match_data* data;
};

} // namespace

struct Pattern::Compiled {
    pcre2_code* code = nullptr;
    ~Compiled() { pcre2_code_free(code); }
};

Pattern::Pattern(std::string_view pattern, bool ignoreCase, bool dotMatchesNewline)
    : _compiled(std::make_unique<Compiled>()) {
    const std::uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | (ignoreCase ? PCRE2_CASELESS : 0) |
                                  (dotMatchesNewline ? PCRE2_DOTALL : 0);
    int error = 0;
    PCRE2_SIZE offset = 0;
    _compiled->code = pcre2_compile(Units(pattern), pattern.size(), options, &error, &offset, nullptr);
    if (!_compiled->code) {
        throw Engine::FormatError("The pattern \"" + std::string(pattern) + "\" is not valid at " +
                                  std::to_string(offset) + ": " + ErrorText(error));
    }
}

Pattern::Pattern(Pattern&&) noexcept = default;
Pattern& Pattern::operator=(Pattern&&) noexcept = default;
Pattern::~Pattern() = default;

std::optional<Pattern::Match> Pattern::MatchFrom(std::string_view text, std::size_t start) const {
    const MatchData match(_compiled->code);
    const int count = pcre2_match(_compiled->code, Units(text), text.size(), start, 0, match.data, nullptr);
    if (count == PCRE2_ERROR_NOMATCH) {
        return std::nullopt;
    }
    if (count < 0) {
        throw Engine::FormatError("Matching failed: " + ErrorText(count));
    }
    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(match.data);
    Match found{.offset = bounds[0], .groups = {}};
    for (int group = 0; group < count; ++group) {
        const PCRE2_SIZE begin = bounds[2 * group];
        found.groups.emplace_back(begin == PCRE2_UNSET ? std::string_view()
                                                       : text.substr(begin, bounds[2 * group + 1] - begin));
    }
    return found;
}

std::optional<std::vector<std::string>> Pattern::Search(std::string_view text) const {
    std::optional<Match> found = MatchFrom(text, 0);
    if (!found) {
        return std::nullopt;
    }
    return std::move(found->groups);
}

std::vector<Pattern::Match> Pattern::SearchAll(std::string_view text) const {
    std::vector<Match> matches;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::optional<Match> found = MatchFrom(text, start);
        if (!found) {
            break;
        }
        const std::size_t length = found->groups.front().size();
        start = found->offset + std::max<std::size_t>(length, 1);
        matches.push_back(std::move(*found));
    }
    return matches;
}

std::string Pattern::ReplaceAll(std::string_view text, std::string_view replacement) const {
    constexpr std::uint32_t Options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    std::string result(text.size() + replacement.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = result.size();
        const int outcome = pcre2_substitute(_compiled->code, Units(text), text.size(), 0, Options, nullptr,
                                             nullptr, Units(replacement), replacement.size(),
                                             reinterpret_cast<PCRE2_UCHAR*>(result.data()), &length);
        if (outcome >= 0) {
            result.resize(length);
            return result;
        }
        if (outcome != PCRE2_ERROR_NOMEMORY) {
            throw Engine::FormatError("Replacing failed: " + ErrorText(outcome));
        }
        // The first attempt has measured the length that the result needs, its terminator included.
        result.resize(length);
    }
    throw Engine::FormatError("Replacing failed: the result did not fit.");
}

} // namespace ZqFrame
