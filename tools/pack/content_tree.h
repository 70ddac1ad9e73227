#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>

namespace Pack {

/// Source files by the path that they get in the package.
using FileSet = std::map<std::string, std::filesystem::path>;

/// Several content folders laid over one another: a later folder's file replaces an earlier one's.
struct ContentTree {
    /// A bundle is the first folder below "bundles" that holds a file, with everything below it.
    std::map<std::string, FileSet> bundles;
    FileSet resources;
    FileSet streaming;

    static ContentTree Read(std::span<const std::filesystem::path> folders);
};

} // namespace Pack
