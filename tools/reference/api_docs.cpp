#include "api_docs.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace Reference {
namespace {

using Key = std::tuple<std::string_view, ApiDocs::Kind, std::string_view>;

/// Filled before main() and constant afterwards.
std::map<Key, std::vector<std::string_view>>& Table() {
    static auto* table = new std::map<Key, std::vector<std::string_view>>;
    return *table;
}

const std::vector<std::string_view>* Overloads(std::string_view type, ApiDocs::Kind kind,
                                               std::string_view name) {
    const auto found = Table().find({type, kind, name});
    return found == Table().end() ? nullptr : &found->second;
}

} // namespace

bool ApiDocs::Add(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) {
        std::vector<std::string_view>& comments = Table()[{entry.type, entry.kind, entry.name}];
        if (comments.size() <= static_cast<std::size_t>(entry.overload)) {
            comments.resize(entry.overload + 1);
        }
        comments[entry.overload] = entry.comment;
    }
    return true;
}

std::string_view ApiDocs::Find(std::string_view type, Kind kind, std::string_view name, int overload) {
    const auto* comments = Overloads(type, kind, name);
    return comments && static_cast<std::size_t>(overload) < comments->size() ? (*comments)[overload]
                                                                             : std::string_view();
}

std::vector<std::string_view> ApiDocs::FindAll(std::string_view type, Kind kind, std::string_view name) {
    std::vector<std::string_view> distinct;
    if (const auto* comments = Overloads(type, kind, name)) {
        for (const std::string_view comment : *comments) {
            if (!comment.empty() && std::ranges::find(distinct, comment) == distinct.end()) {
                distinct.push_back(comment);
            }
        }
    }
    return distinct;
}

} // namespace Reference
