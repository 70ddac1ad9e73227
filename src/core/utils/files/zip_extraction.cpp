#include "core/utils/files/zip_extraction.h"

#include "core/log/log.h"
#include "runtime/errors.h"
#include "runtime/text.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace ZqFrame {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t CopyBufferSize = 4096;
constexpr std::uint64_t LargestSize = std::numeric_limits<std::int64_t>::max();

std::string ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

/// The place below the folder where an entry goes, or nothing when its name leads elsewhere.
std::optional<fs::path> TargetOf(const fs::path& folder, std::string name) {
    name = Engine::Replace(name, "\\", "/");
    const fs::path relative = fs::path(name).lexically_normal();
    if (relative.empty() || relative.is_absolute() || relative.has_root_name() || *relative.begin() == "..") {
        return std::nullopt;
    }
    return folder / relative;
}

bool IsFolderEntry(std::string_view name) {
    return name.ends_with('/') || name.ends_with('\\');
}

} // namespace

struct ZipExtraction::Archive {
    zip_t* handle = nullptr;
    /// Kept alive for an archive read from memory.
    Engine::Bytes content;

    ~Archive() {
        if (handle) {
            zip_discard(handle);
        }
    }
};

ZipExtraction::ZipExtraction(std::unique_ptr<Archive> archive) : _archive(std::move(archive)) {}
ZipExtraction::ZipExtraction(ZipExtraction&&) noexcept = default;
ZipExtraction::~ZipExtraction() = default;

ZipExtraction ZipExtraction::FromFile(const std::string& path, const std::string& password) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        throw Engine::IoError("Could not find the archive: " + path);
    }
    auto archive = std::make_unique<Archive>();
    int code = 0;
    archive->handle = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive->handle) {
        throw Engine::FormatError("Could not read the archive " + path + ": " + ErrorText(code));
    }
    if (!password.empty()) {
        zip_set_default_password(archive->handle, password.c_str());
    }
    return ZipExtraction(std::move(archive));
}

ZipExtraction ZipExtraction::FromMemory(const Engine::Bytes& content, const std::string& password) {
    auto archive = std::make_unique<Archive>();
    archive->content = content;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(archive->content.data(), archive->content.size(), 0, &error);
    if (source) {
        archive->handle = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!archive->handle) {
            zip_source_free(source);
        }
    }
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!archive->handle) {
        throw Engine::FormatError("Could not read the archive: " + reason);
    }
    if (!password.empty()) {
        zip_set_default_password(archive->handle, password.c_str());
    }
    return ZipExtraction(std::move(archive));
}

bool ZipExtraction::ExtractTo(const std::string& outFolder) {
    Log::Info("ExtractZipFile outFolder:" + outFolder);
    zip_t* handle = _archive->handle;
    std::vector<char> buffer(CopyBufferSize);
    try {
        fs::create_directories(outFolder);
        const zip_int64_t count = zip_get_num_entries(handle, 0);
        for (zip_int64_t index = 0; index < count; ++index) {
            const char* name = zip_get_name(handle, static_cast<zip_uint64_t>(index), 0);
            if (!name) {
                throw Engine::FormatError(zip_strerror(handle));
            }
            const std::optional<fs::path> target = TargetOf(outFolder, name);
            if (IsFolderEntry(name) || !target) {
                continue;
            }
            if (target->has_parent_path()) {
                fs::create_directories(target->parent_path());
            }
            const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(
                zip_fopen_index(handle, static_cast<zip_uint64_t>(index), 0), zip_fclose);
            if (!entry) {
                throw Engine::FormatError(std::string(name) + ": " + zip_strerror(handle));
            }
            std::ofstream file(*target, std::ios::binary | std::ios::trunc);
            zip_int64_t read = 0;
            while ((read = zip_fread(entry.get(), buffer.data(), buffer.size())) > 0) {
                file.write(buffer.data(), static_cast<std::streamsize>(read));
            }
            if (read < 0) {
                throw Engine::FormatError(std::string(name) + ": " + zip_file_strerror(entry.get()));
            }
            file.close();
            if (!file) {
                throw Engine::IoError("Could not write " + target->string());
            }
        }
        return true;
    } catch (const std::exception& exception) {
        Log::Error("[FileUtils] ExtractZipFile:" + std::string(exception.what()));
        return false;
    }
}

std::int64_t ZipExtraction::ExtractedSize() const {
    std::int64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(_archive->handle, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(_archive->handle, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
            throw Engine::FormatError(zip_strerror(_archive->handle));
        }
        if (!IsFolderEntry(stat.name)) {
            // A directory may claim sizes beyond any number, whose sum is then the largest one.
            const std::uint64_t room = LargestSize - static_cast<std::uint64_t>(total);
            total += static_cast<std::int64_t>(std::min<std::uint64_t>(stat.size, room));
        }
    }
    return total;
}

} // namespace ZqFrame
