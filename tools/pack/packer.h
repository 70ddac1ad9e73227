#pragma once

#include <filesystem>
#include <vector>

namespace Pack {

struct Options {
    std::vector<std::filesystem::path> contentFolders;
    std::filesystem::path package;
    int resourceVersion = 1'000'000;
};

/// Checks the content by loading all of it, then writes the package. The same content gives the same bytes.
/// A fault throws, naming the file and the place, before anything is written.
void WritePackage(const Options& options);

} // namespace Pack
