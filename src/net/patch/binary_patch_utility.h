#pragma once

#include "core/utils/files/file_stream.h"
#include "reflect/markers.h"
#include "runtime/bytes.h"
#include "runtime/delegate.h"
#include "runtime/ref.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace ZqPlugins::BsDiff {

/// Binary patches between two versions of a file, and the zip comment that a package carries over a patch.
///
/// A patch is an 8-byte signature, three 8-byte lengths (control block, diff block, new file) and three
/// bzip2 streams. The control block is a run of triples (x, y, z): add x diff bytes to as many old bytes,
/// copy y bytes of the extra block, then move the old position by z. Integers are 8 bytes, least
/// significant first, with the sign in the top bit. A package can be read as if its zip comment were
/// absent and get the old comment back after the patch, so that the patch is made between comment-free
/// packages.
class ZQ_CLASS BinaryPatchUtility {
public:
    /// Opens a new stream of the patch at its start, each time it is called.
    using PatchOpener = Engine::Delegate<Engine::Ref<ZqFrame::FileStream>()>;

    /// The signature read as an integer.
    static constexpr std::int64_t c_fileSignature = 0x3034464649445342;
    static constexpr int c_headerSize = 32;

    /// Writes the new file. Arguments that are missing or streams that cannot do their job throw
    /// `ArgumentError`; a damaged patch throws `FormatError` "Corrupt patch."; a patch that asks for old
    /// bytes that are not there throws `IoError`.
    static void Apply(const Engine::Ref<ZqFrame::FileStream>& input, const PatchOpener& openPatchStream,
                      const Engine::Ref<ZqFrame::FileStream>& output, bool copyZipComment);

    /// The comment of the stream's zip end record, empty when its length is 0; none without a record or
    /// when the stream cannot be read. Leaves the stream at its end.
    static std::optional<Engine::Bytes> GetComment(const Engine::Ref<ZqFrame::FileStream>& stream);
    /// Replaces the comment of the stream's zip end record and cuts the stream after it. None does nothing;
    /// a failure is logged.
    static void SetComment(const Engine::Ref<ZqFrame::FileStream>& stream,
                           const std::optional<Engine::Bytes>& comment);

    static std::int64_t ReadInt64(const Engine::Bytes& buffer, int offset);
    /// Throws `IoError` at the end of the stream.
    static Engine::Bytes ReadExactly(const Engine::Ref<ZqFrame::FileStream>& stream, int count);
    /// Fills `count` bytes at `offset`. With a comment given the stream reads as if it ended before the
    /// comment and the comment's length were 0.
    static void ReadExactly(const Engine::Ref<ZqFrame::FileStream>& stream, Engine::Bytes& buffer, int offset,
                            int count, const std::optional<Engine::Bytes>& comment);

    /// The new-file bytes written by the patches running now.
    static int GetCompositeSize() { return _compositeSize; }

    /// Gives the third path the second file with the first file's comment.
    static void ResetComment(const std::string& LOCAL_PACKAGE_PATH,
                             const std::string& _fullPackagePathUncomment,
                             const std::string& _fullPackagePath);

    /// Writes the patch that turns `oldData` into `newData`.
    static void Create(const Engine::Bytes& oldData, const Engine::Bytes& newData,
                       const Engine::Ref<ZqFrame::FileStream>& output);

private:
    static std::atomic<int> _compositeSize;
};

} // namespace ZqPlugins::BsDiff
