/*
 * Compares a misspelt name with the public member names of a type, then of each base in turn, by
 * an edit distance that ignores case, and keeps the nearest name under a limit set by the misspelt
 * name's length.
 */
#include "lua/closest_member.h"

#include "reflect/member.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <vector>

namespace Engine {
namespace {

/// Longer names would cost more than a warning is worth.
constexpr std::size_t LongestCompared = 64;

char Lower(char letter) {
    // A negative char would be undefined behaviour in tolower, hence the unsigned cast.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
}

} // namespace

std::size_t NameDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // One row serves the whole table: diagonal saves the previous row's value at j - 1, which
        // the loop has already overwritten.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t replaced = diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
            diagonal = row[j];
            row[j] = std::min({replaced, row[j] + 1, row[j - 1] + 1});
        }
    }
    return row[b.size()];
}

std::optional<std::string> ClosestMember(const Type& type, std::string_view misspelt) {
    if (misspelt.empty() || misspelt.size() > LongestCompared) {
        return std::nullopt;
    }
    // Half the name may differ: "gameObject" still finds "sceneObject", and "x" finds "X".
    std::size_t best = misspelt.size() / 2 + 1;
    std::optional<std::string> closest;
    for (const Type* owner = &type; owner; owner = owner->BaseType().Get()) {
        for (const Ref<Member>& member : owner->Members()) {
            const std::string_view name = member->Name();
            if (!member->IsPublic() || name.size() > LongestCompared) {
                continue;
            }
            const std::size_t distance = NameDistance(misspelt, name);
            // Strictly less, so on a tie the first name found stays, a derived type's before its
            // base's. Four letters start best at 3, which allows two edits.
            if (distance < best) {
                best = distance;
                closest = std::string(name);
            }
        }
    }
    return closest;
}

} // namespace Engine
