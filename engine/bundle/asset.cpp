/*
 * Gives text files without their byte order mark and answers questions about a package's bundle
 * dependencies. The dependency queries read one map, in which an unknown bundle counts as having
 * none.
 */
#include "bundle/asset.h"

#include <set>

namespace Engine {

std::string_view TextAsset::Text() const {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    const std::string_view text = AsText(_content);
    return text.starts_with(ByteOrderMark) ? text.substr(ByteOrderMark.size()) : text;
}

std::vector<std::string> BundleManifest::GetAllBundles() const {
    std::vector<std::string> names;
    for (const auto& [name, dependencies] : _dependencies) {
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> BundleManifest::GetDirectDependencies(const std::string& bundle) const {
    const auto found = _dependencies.find(bundle);
    return found == _dependencies.end() ? std::vector<std::string>() : found->second;
}

// Walks depth first with its own stack. If A needs B and C, and B needs C, the answer is C, B.
std::vector<std::string> BundleManifest::GetAllDependencies(const std::string& bundle) const {
    struct Visit {
        std::string bundle;
        std::vector<std::string> unvisited;
    };
    std::vector<std::string> ordered;
    // Starting with the bundle itself makes a cycle back to it end there.
    std::set<std::string> seen = {bundle};
    for (std::vector<Visit> path = {{bundle, GetDirectDependencies(bundle)}}; !path.empty();) {
        std::vector<std::string>& unvisited = path.back().unvisited;
        if (unvisited.empty()) {
            ordered.push_back(path.back().bundle);
            path.pop_back();
            continue;
        }
        const std::string next = unvisited.front();
        unvisited.erase(unvisited.begin());
        if (seen.insert(next).second) {
            path.push_back({next, GetDirectDependencies(next)});
        }
    }
    // The bundle asked about is the bottom of the stack and so comes out last.
    ordered.pop_back();
    return ordered;
}

} // namespace Engine
