/*
 * Gives tests their files and processes: scratch folders that live as long as their object, whole
 * trees written from or read into a map of relative paths, and shell commands with their output
 * captured.
 */
#include "support/folders.h"

#include "host/files.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace Testing {

namespace fs = std::filesystem;

fs::path SourceFolder() {
    return SOURCE_FOLDER;
}

fs::path BuildFolder() {
    // The executable lies one folder below the build folder, so for `build/bin/tests` two steps up
    // give `build`.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

ScratchFolder::ScratchFolder() {
    std::string pattern = fs::temp_directory_path() / "pelindra-XXXXXX";
    // `mkdtemp` fills in the X's in place, so `pattern` holds the real name afterwards.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("There is no room for a scratch folder.");
    }
    _path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

void WriteFile(const fs::path& path, std::string_view content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

void WriteFiles(const fs::path& folder, const Files& files) {
    fs::create_directories(folder);
    for (const auto& [path, content] : files) {
        WriteFile(folder / path, content);
    }
}

std::string ReadFile(const fs::path& path) {
    return std::string(Engine::AsText(Engine::Files::Read(path)));
}

Files ReadFiles(const fs::path& folder) {
    Files files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).generic_string()] = ReadFile(entry.path());
        }
    }
    return files;
}

CommandResult RunCommand(const std::string& command) {
    // The leading `exec` redirects the shell's own standard error, so this holds for every command
    // in a chain.
    std::FILE* pipe = popen(("exec 2>&1; " + command).c_str(), "re");
    std::string output;
    for (int character; (character = std::fgetc(pipe)) != EOF;) {
        output += static_cast<char>(character);
    }
    const int status = pclose(pipe);
    // A shell that a signal ended has no exit code and answers -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace Testing
