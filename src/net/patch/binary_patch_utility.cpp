#include "net/patch/binary_patch_utility.h"

#include "core/log/diagnostic.h"
#include "net/patch/bzip2_streams.h"
#include "runtime/console.h"
#include "runtime/errors.h"

#include <algorithm>
#include <filesystem>

namespace ZqPlugins::BsDiff {
namespace {

using Engine::Bytes;
using Engine::Ref;
using ZqFrame::FileStream;

constexpr int ChunkSize = 1'048'576;
constexpr int EndRecordSize = 22;
constexpr int MaxCommentSize = 65'535;
constexpr int EndRecordWindow = EndRecordSize + MaxCommentSize;
constexpr int CommentLengthOffset = 20;

[[noreturn]] void Corrupt() {
    throw Engine::FormatError("Corrupt patch.");
}

/// Where the end record starts in the window and its comment length, when the window ends with one.
struct EndRecord {
    int position = 0;
    int commentLength = 0;
};

std::optional<EndRecord> FindEndRecord(const Bytes& window) {
    const int size = static_cast<int>(window.size());
    for (int p = size - 4; p >= 0; --p) {
        if (window[p] != 0x50 || window[p + 1] != 0x4B || window[p + 2] != 0x05 || window[p + 3] != 0x06 ||
            p + EndRecordSize > size) {
            continue;
        }
        const int length = window[p + CommentLengthOffset] | window[p + CommentLengthOffset + 1] << 8;
        if (p + EndRecordSize + length == size) {
            return EndRecord{p, length};
        }
    }
    return std::nullopt;
}

/// The last bytes of the stream that can hold its end record.
Bytes ReadEndWindow(FileStream& stream) {
    const std::int64_t length = stream.Length();
    const auto size = static_cast<int>(std::min<std::int64_t>(length, EndRecordWindow));
    stream.SetPosition(length - size);
    return stream.Read(size);
}

void Require(bool holds, const char* message, const char* argument) {
    if (!holds) {
        throw Engine::ArgumentError(std::string(message) + " (Parameter '" + argument + "')");
    }
}

void RequirePresent(const void* value, const char* argument) {
    if (!value) {
        throw Engine::ArgumentError(std::string("Value cannot be null. (Parameter '") + argument + "')");
    }
}

/// Reads a triple integer of the control stream.
std::int64_t ReadControl(Bzip2Reader& control) {
    Bytes field(8);
    control.ReadExactly(field.data(), 8);
    return BinaryPatchUtility::ReadInt64(field, 0);
}

/// The three block streams of a patch, each over a patch stream of its own.
struct PatchBlocks {
    PatchBlocks(const BinaryPatchUtility::PatchOpener& open, std::int64_t controlLength,
                std::int64_t diffLength)
        : controlFile(OpenAt(open, BinaryPatchUtility::c_headerSize)),
          diffFile(OpenAt(open, BinaryPatchUtility::c_headerSize + controlLength)),
          extraFile(OpenAt(open, BinaryPatchUtility::c_headerSize + controlLength + diffLength)),
          control(*controlFile, controlLength),
          diff(*diffFile, diffLength),
          extra(*extraFile, extraFile->Length() - extraFile->Position()) {}

    ~PatchBlocks() {
        controlFile->Close();
        diffFile->Close();
        extraFile->Close();
    }

    static Ref<FileStream> OpenAt(const BinaryPatchUtility::PatchOpener& open, std::int64_t position) {
        Ref<FileStream> stream = open();
        RequirePresent(stream.Get(), "openPatchStream");
        stream->SetPosition(position);
        return stream;
    }

    Ref<FileStream> controlFile;
    Ref<FileStream> diffFile;
    Ref<FileStream> extraFile;
    Bzip2Reader control;
    Bzip2Reader diff;
    Bzip2Reader extra;
};

struct Header {
    std::int64_t controlLength = 0;
    std::int64_t diffLength = 0;
    std::int64_t newSize = 0;
};

Header ReadHeader(const BinaryPatchUtility::PatchOpener& open) {
    const Ref<FileStream> patch = open();
    RequirePresent(patch.Get(), "openPatchStream");
    Require(patch->CanRead(), "Patch stream must be readable.", "openPatchStream");
    Require(!patch->IsClosed(), "Patch stream must be seekable.", "openPatchStream");
    const Bytes bytes = BinaryPatchUtility::ReadExactly(patch, BinaryPatchUtility::c_headerSize);
    const std::int64_t blocksLength = patch->Length() - BinaryPatchUtility::c_headerSize;
    patch->Close();
    const Header header{BinaryPatchUtility::ReadInt64(bytes, 8), BinaryPatchUtility::ReadInt64(bytes, 16),
                        BinaryPatchUtility::ReadInt64(bytes, 24)};
    if (BinaryPatchUtility::ReadInt64(bytes, 0) != BinaryPatchUtility::c_fileSignature ||
        header.controlLength < 0 || header.diffLength < 0 || header.newSize < 0) {
        Corrupt();
    }
    // Blocks that would end past the patch are damage too, and their sum could not be taken safely.
    if (header.controlLength > blocksLength || header.diffLength > blocksLength - header.controlLength) {
        Corrupt();
    }
    return header;
}

} // namespace

std::atomic<int> BinaryPatchUtility::_compositeSize = 0;

void BinaryPatchUtility::Apply(const Ref<FileStream>& input, const PatchOpener& openPatchStream,
                               const Ref<FileStream>& output, bool copyZipComment) {
    RequirePresent(input.Get(), "input");
    RequirePresent(openPatchStream ? &openPatchStream : nullptr, "openPatchStream");
    RequirePresent(output.Get(), "output");
    _compositeSize = 0;
    const Header header = ReadHeader(openPatchStream);
    // No chunk is longer than what the new file has left, so a small file needs no whole chunk of room.
    const auto room = static_cast<std::size_t>(std::min<std::int64_t>(ChunkSize, header.newSize));
    Bytes newData(room);
    Bytes oldData(room);
    PatchBlocks blocks(openPatchStream, header.controlLength, header.diffLength);
    std::optional<Bytes> comment;
    if (copyZipComment) {
        comment = GetComment(input);
    }
    const std::int64_t oldLength = input->Length();
    std::int64_t oldPosition = 0;
    std::int64_t newPosition = 0;
    while (newPosition < header.newSize) {
        const std::int64_t x = ReadControl(blocks.control);
        const std::int64_t y = ReadControl(blocks.control);
        const std::int64_t z = ReadControl(blocks.control);
        // A negative count would pass the bound test below and then be taken as a huge one; the bound is
        // tested as what is left, so that a huge count cannot overflow the sum.
        if (x < 0 || y < 0 || x > header.newSize - newPosition) {
            Corrupt();
        }
        input->SetPosition(oldPosition);
        for (std::int64_t remaining = x; remaining > 0;) {
            const int chunk = static_cast<int>(std::min<std::int64_t>(remaining, ChunkSize));
            blocks.diff.ReadExactly(newData.data(), chunk);
            const std::int64_t available = std::min<std::int64_t>(chunk, oldLength - input->Position());
            if (available < 0) {
                throw Engine::IoError("The patch reads old bytes past the end of the old file.");
            }
            ReadExactly(input, oldData, 0, static_cast<int>(available), comment);
            for (int i = 0; i < available; ++i) {
                newData[i] = static_cast<std::uint8_t>(newData[i] + oldData[i]);
            }
            output->Write(Engine::ByteView(newData.data(), static_cast<std::size_t>(chunk)));
            _compositeSize += chunk;
            newPosition += chunk;
            oldPosition += chunk;
            remaining -= chunk;
        }
        if (y > header.newSize - newPosition) {
            Corrupt();
        }
        for (std::int64_t remaining = y; remaining > 0;) {
            const int chunk = static_cast<int>(std::min<std::int64_t>(remaining, ChunkSize));
            blocks.extra.ReadExactly(newData.data(), chunk);
            output->Write(Engine::ByteView(newData.data(), static_cast<std::size_t>(chunk)));
            _compositeSize += chunk;
            newPosition += chunk;
            remaining -= chunk;
        }
        if (__builtin_add_overflow(oldPosition, z, &oldPosition)) {
            Corrupt();
        }
    }
    if (comment) {
        SetComment(output, comment);
    }
}

std::optional<Bytes> BinaryPatchUtility::GetComment(const Ref<FileStream>& stream) {
    if (!stream || !stream->CanRead()) {
        Engine::Console::LogError("CetComment Error, Stream Cann't Read");
        return std::nullopt;
    }
    const Bytes window = ReadEndWindow(*stream);
    const std::optional<EndRecord> record = FindEndRecord(window);
    if (!record) {
        Engine::Console::LogError("CetComment Error, EOCD Not Found");
        return std::nullopt;
    }
    const auto start = window.begin() + record->position + EndRecordSize;
    return Bytes(start, start + record->commentLength);
}

void BinaryPatchUtility::SetComment(const Ref<FileStream>& stream, const std::optional<Bytes>& comment) {
    if (!comment) {
        return;
    }
    if (!stream || !stream->CanWrite()) {
        Engine::Console::LogError("SetComment Error, Stream Cann't Write");
        return;
    }
    if (comment->size() > MaxCommentSize) {
        Engine::Console::LogError("SetComment Error, Comment Size Overflow");
        return;
    }
    const std::optional<EndRecord> record = FindEndRecord(ReadEndWindow(*stream));
    if (!record) {
        Engine::Console::LogError("SetComment Error, EOCD Not Found");
        return;
    }
    stream->SetPosition(stream->Length() - record->commentLength - 2);
    const auto length = static_cast<std::uint16_t>(comment->size());
    stream->Write(Bytes{static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)});
    stream->Write(*comment);
    stream->SetLength(stream->Position());
}

std::int64_t BinaryPatchUtility::ReadInt64(const Bytes& buffer, int offset) {
    if (offset < 0 || static_cast<std::size_t>(offset) + 8 > buffer.size()) {
        throw Engine::RangeError("offset");
    }
    std::uint64_t magnitude = buffer[offset + 7] & 0x7F;
    for (int i = 6; i >= 0; --i) {
        magnitude = magnitude << 8 | buffer[offset + i];
    }
    const auto value = static_cast<std::int64_t>(magnitude);
    return (buffer[offset + 7] & 0x80) != 0 ? -value : value;
}

Bytes BinaryPatchUtility::ReadExactly(const Ref<FileStream>& stream, int count) {
    if (count < 0) {
        throw Engine::RangeError("count");
    }
    Bytes buffer(static_cast<std::size_t>(count));
    ReadExactly(stream, buffer, 0, count, std::nullopt);
    return buffer;
}

void BinaryPatchUtility::ReadExactly(const Ref<FileStream>& stream, Bytes& buffer, int offset, int count,
                                     const std::optional<Bytes>& comment) {
    RequirePresent(stream.Get(), "stream");
    const auto size = static_cast<std::int64_t>(buffer.size());
    if (offset < 0 || offset > size) {
        throw Engine::RangeError("offset");
    }
    if (count < 0 || count > size - offset) {
        throw Engine::RangeError("count");
    }
    while (count > 0) {
        int counted = stream->Read(buffer.data(), offset, count);
        if (comment && counted > 0) {
            const std::int64_t commentStart = stream->Length() - static_cast<std::int64_t>(comment->size());
            const std::int64_t position = stream->Position();
            if (position >= commentStart) {
                counted -= static_cast<int>(std::min<std::int64_t>(position - commentStart, counted));
                // The last counted bytes are the comment's length, which reads as 0.
                for (int i = std::max(counted - 2, 0); i < counted; ++i) {
                    buffer[offset + i] = 0;
                }
            } else if (position == commentStart - 1) {
                buffer[offset + counted - 1] = 0;
            }
        }
        if (counted <= 0) {
            throw Engine::IoError("Unable to read beyond the end of the stream.");
        }
        offset += counted;
        count -= counted;
    }
}

void BinaryPatchUtility::ResetComment(const std::string& LOCAL_PACKAGE_PATH,
                                      const std::string& _fullPackagePathUncomment,
                                      const std::string& _fullPackagePath) {
    try {
        const auto source =
            Engine::New<FileStream>(LOCAL_PACKAGE_PATH, ZqFrame::FileMode::Open, ZqFrame::FileAccess::Read);
        const auto target = Engine::New<FileStream>(_fullPackagePathUncomment, ZqFrame::FileMode::Open,
                                                    ZqFrame::FileAccess::ReadWrite);
        SetComment(target, GetComment(source));
        source->Close();
        target->Close();
        ZqFrame::Diagnostic::Log("ResetComment Move", true);
        std::filesystem::rename(_fullPackagePathUncomment, _fullPackagePath);
    } catch (const std::exception& e) {
        ZqFrame::Diagnostic::Error(e, true);
    }
}

} // namespace ZqPlugins::BsDiff
