/*
 * Reads and writes zip files in memory through libzip. Reading opens the archive over the bytes it
 * owns and fetches entries by number under a lock. Writing collects the entries in a new archive,
 * closes it into a memory source and reads that back.
 */
#include "bundle/zip_archive.h"

#include "runtime/errors.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <memory>

namespace Engine {
namespace {

constexpr zip_uint64_t MaxEntrySize = 256 << 20;

/// Deflate cannot shrink data further than this, so an entry that claims more is lying.
constexpr zip_uint64_t MaxCompressionRatio = 1100;

/// 1980-01-01 in the form that zip files store.
constexpr zip_uint16_t FixedDate = 1 << 5 | 1;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

/// The archive shares the source with the caller.
zip_t* Open(const Source& source, int flags) {
    zip_error_t error;
    zip_error_init(&error);
    zip_t* archive = source ? zip_open_from_source(source.get(), flags, &error) : nullptr;
    // Copied before `zip_error_fini`, which may free the text.
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!archive) {
        throw FormatError(reason);
    }
    // An opened archive takes over one reference to the source. This adds another, so the caller
    // can still free its own, and `Write` can read the output after the archive is gone.
    zip_source_keep(source.get());
    return archive;
}

Source MakeSource(ByteView bytes) {
    // The 0 means that libzip neither copies nor frees the bytes, so they must outlive the source.
    return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free};
}

Bytes ReadAll(zip_source_t* source) {
    zip_stat_t status;
    if (zip_source_stat(source, &status) != 0 || zip_source_open(source) != 0) {
        throw IoError("The archive cannot be read back.");
    }
    Bytes bytes(status.size);
    zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    return bytes;
}

} // namespace

// `_content` is declared before `_zip` and so is filled first; the archive reads from the member,
// not from the emptied parameter.
ZipArchive::ZipArchive(Bytes content)
    : _content(std::move(content)), _zip(Open(MakeSource(_content), ZIP_RDONLY)) {
    for (zip_int64_t entry = 0; entry < zip_get_num_entries(_zip, 0); ++entry) {
        const char* name = zip_get_name(_zip, entry, ZIP_FL_ENC_RAW);
        // An entry without a name still gets a place, so that positions in `_names` match the
        // numbers `Read` takes.
        _names.emplace_back(name ? name : "");
    }
}

ZipArchive::~ZipArchive() {
    zip_discard(_zip);
}

Bytes ZipArchive::Read(std::size_t entry) const {
    // A libzip archive must not be used by two threads at once.
    const std::lock_guard lock(_mutex);
    zip_stat_t status;
    if (zip_stat_index(_zip, entry, 0, &status) != 0) {
        throw FormatError(zip_strerror(_zip));
    }
    // Checked before the buffer is allocated. In an archive of 1000 bytes, an entry that claims
    // 2,000,000 is refused, as 2,000,000 / 1100 = 1818 is above 1000.
    if (status.size > MaxEntrySize || status.size / MaxCompressionRatio > _content.size()) {
        throw FormatError("the entry is too large");
    }
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(_zip, entry, 0),
                                                                  zip_fclose);
    if (!file) {
        throw FormatError(zip_strerror(_zip));
    }

    // Reading past the end is what makes the library check the entry's CRC.
    Bytes bytes(status.size);
    char pastEnd;
    const bool isWhole =
        (bytes.empty() || zip_fread(file.get(), bytes.data(), bytes.size()) == std::ssize(bytes)) &&
        zip_fread(file.get(), &pastEnd, 1) == 0;
    if (!isWhole) {
        throw FormatError("the entry is damaged");
    }
    return bytes;
}

bool ZipArchive::IsZip(const Bytes& content) {
    constexpr std::array<std::uint8_t, 4> Entry = {'P', 'K', 3, 4};
    constexpr std::array<std::uint8_t, 4> Empty = {'P', 'K', 5, 6};
    if (content.size() < Entry.size()) {
        return false;
    }
    const auto begins = [&](const std::array<std::uint8_t, 4>& signature) {
        return std::equal(signature.begin(), signature.end(), content.begin());
    };
    return begins(Entry) || begins(Empty);
}

Bytes ZipArchive::Write(const std::map<std::string, Bytes>& entries) {
    const Source output = MakeSource({});
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(Open(output, ZIP_TRUNCATE), zip_discard);
    for (const auto& [name, bytes] : entries) {
        Source content = MakeSource(bytes);
        const zip_int64_t entry = zip_file_add(archive.get(), name.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
        if (entry < 0) {
            throw IoError(name + ": " + zip_strerror(archive.get()));
        }
        // Once added, the content belongs to the archive. Its bytes are read at `zip_close`, so
        // `entries` must stay as they are until then.
        std::ignore = content.release();
        zip_file_set_dostime(archive.get(), entry, 0, FixedDate, 0);
    }
    if (zip_close(archive.get()) != 0) {
        throw IoError(zip_strerror(archive.get()));
    }
    // A successful close has freed the archive; after a failed one it is still there for
    // `zip_discard`.
    std::ignore = archive.release();
    return ReadAll(output.get());
}

} // namespace Engine
