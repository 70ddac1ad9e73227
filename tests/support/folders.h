#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Testing {

/// File contents by relative path.
using Files = std::map<std::string, std::string>;

/// The root of the repository, and the build folder with "bin" and "package" in it.
std::filesystem::path SourceFolder();
std::filesystem::path BuildFolder();

/// A new, empty folder that goes with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return _path / relative; }

private:
    std::filesystem::path _path;
};

/// Makes missing folders.
void WriteFile(const std::filesystem::path& path, std::string_view content);
void WriteFiles(const std::filesystem::path& folder, const Files& files);
std::string ReadFile(const std::filesystem::path& path);
/// Every file below the folder, by its path relative to it.
Files ReadFiles(const std::filesystem::path& folder);

struct CommandResult {
    int exitCode;
    /// Standard output and standard error together.
    std::string output;
};

/// Runs a shell command to its end.
CommandResult RunCommand(const std::string& command);

} // namespace Testing
