#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Pack {

/// Takes a line that names a file and a place in it, about something that may be a mistake.
using Warn = std::function<void(const std::string&)>;

struct Options {
    std::vector<std::filesystem::path> contentFolders;
    std::filesystem::path package;
    int resourceVersion = 1'000'000;
    /// Warnings do not stop the packing.
    Warn warn = [](const std::string&) {};
};

/// Checks the content by loading all of it, then writes the package. The same content gives the same bytes.
/// A fault throws, naming the file and the place, before anything is written.
void WritePackage(const Options& options);

} // namespace Pack
