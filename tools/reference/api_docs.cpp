/*
 * Keeps the documentation in one process-wide table, keyed by type, kind and name, with a list of
 * overloads under each key. Add fills it and the Find functions read it without a lock, so filling
 * must be over before reading starts. Keys and values are views, not copies, so all the text
 * handed to Add must outlive the table.
 */
#include "api_docs.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace Reference {
namespace {

using Key = std::tuple<std::string_view, ApiDocs::Kind, std::string_view>;

struct Overload {
    std::string_view comment;
    std::string_view parameters;
};

/// Filled before main() and constant afterwards.
std::map<Key, std::vector<Overload>>& Table() {
    // Made on first use, so it is there whichever static initializer calls Add first. It is never
    // deleted, so it also stays usable while other statics are destroyed.
    static auto* table = new std::map<Key, std::vector<Overload>>;
    return *table;
}

const std::vector<Overload>* Overloads(std::string_view type, ApiDocs::Kind kind, std::string_view name) {
    const auto found = Table().find({type, kind, name});
    return found == Table().end() ? nullptr : &found->second;
}

// Answers null for an unknown member as well as for a number out of range. The sign is tested
// before the cast, which would turn a negative number into a huge one.
const Overload* FindOverload(std::string_view type, ApiDocs::Kind kind, std::string_view name, int overload) {
    const auto* overloads = Overloads(type, kind, name);
    return overloads && overload >= 0 && static_cast<std::size_t>(overload) < overloads->size()
               ? &(*overloads)[overload]
               : nullptr;
}

} // namespace

bool ApiDocs::Add(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) {
        std::vector<Overload>& overloads = Table()[{entry.type, entry.kind, entry.name}];
        // Overloads may arrive in any order: if number 2 comes first, the list grows to three, and
        // 0 and 1 stay empty until their entries come. A repeated entry replaces the earlier one.
        if (overloads.size() <= static_cast<std::size_t>(entry.overload)) {
            overloads.resize(entry.overload + 1);
        }
        overloads[entry.overload] = {entry.comment, entry.parameters};
    }
    // The constant result lets a static variable's initializer make the call.
    return true;
}

std::string_view ApiDocs::Find(std::string_view type, Kind kind, std::string_view name, int overload) {
    const Overload* found = FindOverload(type, kind, name, overload);
    return found ? found->comment : std::string_view();
}

std::vector<ApiDocs::Parameter> ApiDocs::FindParameters(std::string_view type, Kind kind,
                                                        std::string_view name, int overload) {
    constexpr std::string_view Assignment = " = ";
    std::vector<Parameter> parameters;
    const Overload* found = FindOverload(type, kind, name, overload);
    std::string_view lines = found ? found->parameters : std::string_view();
    // Takes one line a round. "a\nb = 1" gives first the name "a" without a default, then "b" with
    // the default "1".
    while (!lines.empty()) {
        const std::size_t end = std::min(lines.find('\n'), lines.size());
        const std::string_view line = lines.substr(0, end);
        const std::size_t assignment = line.find(Assignment);
        parameters.push_back(
            assignment == std::string_view::npos
                ? Parameter{line, {}}
                : Parameter{line.substr(0, assignment), line.substr(assignment + Assignment.size())});
        // Drops the line and its break; the last line may have no break, hence the limit.
        lines.remove_prefix(std::min(end + 1, lines.size()));
    }
    return parameters;
}

std::vector<std::string_view> ApiDocs::FindAll(std::string_view type, Kind kind, std::string_view name) {
    std::vector<std::string_view> distinct;
    if (const auto* overloads = Overloads(type, kind, name)) {
        for (const auto& [comment, parameters] : *overloads) {
            if (!comment.empty() && std::ranges::find(distinct, comment) == distinct.end()) {
                distinct.push_back(comment);
            }
        }
    }
    return distinct;
}

} // namespace Reference
