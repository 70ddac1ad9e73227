/*
 * Turns addresses into plain paths and reads or replaces whole files. Resolve only rewrites text
 * and never touches the disk, while Read and WriteAtomically take real paths. Their reported
 * failures meet in Fail, which throws with the path and the system's reason.
 */
#include "host/files.h"

#include "runtime/errors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace Engine::Files {
namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// The default code is errno as it stands at the call, so a caller that does other work first must
// save it and pass it in.
[[noreturn]] void Fail(std::string_view verb, const std::filesystem::path& path, int code = errno) {
    throw IoError("Cannot " + std::string(verb) + " " + path.string() + ": " +
                  std::generic_category().message(code));
}

} // namespace

std::filesystem::path Resolve(std::string_view address) {
    constexpr std::string_view PackageScheme = "jar:file://";
    constexpr std::string_view FileScheme = "file://";
    if (address.starts_with(FileScheme)) {
        return address.substr(FileScheme.size());
    }
    if (!address.starts_with(PackageScheme)) {
        return address;
    }

    std::string path(address.substr(PackageScheme.size()));
    // A mark that is not found is npos, the largest value, so the minimum picks the one that is
    // there: "/a/b.apk!assets/x" becomes "/a/b.apk/assets/x".
    const std::size_t mark = std::min(path.find("!assets"), path.find("!/assets"));
    if (mark != std::string::npos) {
        path[mark] = '/';
    }
    return path;
}

Bytes Read(const std::filesystem::path& path) {
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0) {
        Fail("read", path);
    }
    // A folder can be opened with fopen and fails only once it is read, so other kinds are turned
    // away here.
    if (!S_ISREG(status.st_mode)) {
        Fail("read", path, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    }
    const File file(std::fopen(path.c_str(), "rbe"), std::fclose);
    if (!file) {
        Fail("read", path);
    }

    Bytes content(status.st_size);
    if (!content.empty()) {
        // Shrinks to what was read, in case the file became shorter after stat.
        content.resize(std::fread(content.data(), 1, content.size(), file.get()));
    }
    if (std::ferror(file.get())) {
        Fail("read", path);
    }
    return content;
}

void WriteAtomically(const std::filesystem::path& path, ByteView content) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);

    // The draft lies beside its target because a rename is atomic only within one file system. The
    // thread number keeps the drafts of two threads apart.
    const std::string draft = path.string() + "." + std::to_string(gettid()) + ".tmp";
    const File file(std::fopen(draft.c_str(), "wbe"), std::fclose);
    if (!file) {
        Fail("write", path);
    }
    const bool isWritten = content.empty() || std::fwrite(content.data(), content.size(), 1, file.get()) == 1;
    // The order matters: the bytes must reach the disk before the rename makes them visible under
    // the real name.
    if (!isWritten || std::fflush(file.get()) != 0 || fdatasync(fileno(file.get())) != 0 ||
        std::rename(draft.c_str(), path.c_str()) != 0) {
        // Removing the draft may change errno, so the cause is kept first.
        const int code = errno;
        std::filesystem::remove(draft, ignored);
        Fail("write", path, code);
    }
}

} // namespace Engine::Files
