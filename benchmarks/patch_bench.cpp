/*
 * Times BsPatch::Patch on a 64 MiB file against the bare work of decompressing the patch's blocks
 * and copying the old file. PatchCase writes the old file and the patch once, and both sides then
 * read these and write the same new file. The patch is a header of four 8-byte numbers followed by
 * the control, diff and extra blocks, each compressed with bzip2; the baseline finds its blocks by
 * the header size and the two lengths kept from building.
 */
#include "core/utils/files/file_stream.h"
#include "measure.h"
#include "net/patch/binary_patch_utility.h"
#include "net/patch/bs_patch.h"
#include "net/patch/bzip2_streams.h"
#include "support/folders.h"

#include <benchmark/benchmark.h>

#include <random>

namespace Bench {
namespace {

using namespace Engine;
using namespace ZqPlugins::BsDiff;
using ZqFrame::FileAccess;
using ZqFrame::FileMode;
using ZqFrame::FileStream;

constexpr std::int64_t OldSize = 64 << 20;
constexpr std::int64_t RunSize = 1 << 20;
constexpr std::int64_t ExtraPerRun = 4096;
constexpr int Runs = static_cast<int>(OldSize / RunSize);
// One buffer serves all reads of the baseline, so it must hold the whole control data (64 * 24 =
// 1,536 bytes) and the whole extra data (64 * 4,096 = 262,144 bytes), and it must divide OldSize
// evenly.
constexpr int CopyBuffer = 1 << 20;

void PutInt64(Bytes& out, std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
        // Lowest byte first: 4,096 becomes 00 10 followed by six zero bytes.
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }
}

/// A new version of a 64 MiB file: every MiB of the old one with a changed byte in each 4 KiB and 4 KiB of
/// new bytes after it, the patch written by hand.
struct PatchCase {
    // Declared before the paths, because members are initialized in this order and the paths are
    // built from the folder.
    Testing::ScratchFolder folder;
    std::string oldPath = (folder / "old.bin").string();
    std::string newPath = (folder / "new.bin").string();
    std::string patchPath = (folder / "patch.bin").string();
    std::int64_t diffLength = 0;
    std::int64_t controlLength = 0;

    PatchCase() {
        // The fixed seed gives the same files in each process, so results can be compared between
        // runs.
        std::mt19937 random(5);
        Bytes old(static_cast<std::size_t>(OldSize));
        for (auto& byte : old) {
            byte = static_cast<std::uint8_t>(random());
        }
        Testing::WriteFile(oldPath, AsText(old));
        Bytes control;
        // Starts as zeros, and a diff byte is added to the old byte, so zero leaves it as it was.
        // The loop below sets 256 bytes per run to 1.
        Bytes diff(static_cast<std::size_t>(OldSize));
        Bytes extra;
        for (int run = 0; run < Runs; ++run) {
            // One control entry: take this many bytes through the diff, then this many from the
            // extra block, then move by 0 in the old file, so that the next run goes on where this
            // one ended.
            PutInt64(control, RunSize);
            PutInt64(control, ExtraPerRun);
            PutInt64(control, 0);
            for (std::int64_t i = 0; i < RunSize; i += 4096) {
                diff[static_cast<std::size_t>(run * RunSize + i)] = 1;
            }
            for (std::int64_t i = 0; i < ExtraPerRun; ++i) {
                extra.push_back(static_cast<std::uint8_t>(random()));
            }
        }
        const Bytes controlBlock = Bzip2Compress(control);
        const Bytes diffBlock = Bzip2Compress(diff);
        controlLength = static_cast<std::int64_t>(controlBlock.size());
        diffLength = static_cast<std::int64_t>(diffBlock.size());
        Bytes patch;
        PutInt64(patch, BinaryPatchUtility::c_fileSignature);
        PutInt64(patch, controlLength);
        PutInt64(patch, diffLength);
        // The length of the new file: 67,108,864 + 64 * 4,096 = 67,371,008 bytes.
        PutInt64(patch, OldSize + Runs * ExtraPerRun);
        patch.insert(patch.end(), controlBlock.begin(), controlBlock.end());
        patch.insert(patch.end(), diffBlock.begin(), diffBlock.end());
        const Bytes extraBlock = Bzip2Compress(extra);
        patch.insert(patch.end(), extraBlock.begin(), extraBlock.end());
        Testing::WriteFile(patchPath, AsText(patch));
    }

    /// Decompresses the three blocks and copies the old file: what any patch of this size must at least do.
    void DecompressAndCopy() const {
        Bytes buffer(CopyBuffer);
        FileStream patch(patchPath, FileMode::Open, FileAccess::Read);
        patch.SetPosition(BinaryPatchUtility::c_headerSize);
        Bzip2Reader controlReader(patch, controlLength);
        controlReader.ReadExactly(buffer.data(), Runs * 24);
        // Each block gets a stream of its own, since a stream has one position and each reader
        // needs its own place in the file.
        FileStream diffFile(patchPath, FileMode::Open, FileAccess::Read);
        diffFile.SetPosition(BinaryPatchUtility::c_headerSize + controlLength);
        Bzip2Reader diffReader(diffFile, diffLength);
        for (std::int64_t left = OldSize; left > 0; left -= CopyBuffer) {
            diffReader.ReadExactly(buffer.data(), CopyBuffer);
        }
        FileStream extraFile(patchPath, FileMode::Open, FileAccess::Read);
        extraFile.SetPosition(BinaryPatchUtility::c_headerSize + controlLength + diffLength);
        // The header holds no length for the extra block; it is whatever remains up to the end of
        // the file.
        Bzip2Reader extraReader(extraFile, extraFile.Length() - extraFile.Position());
        extraReader.ReadExactly(buffer.data(), static_cast<int>(Runs * ExtraPerRun));
        FileStream input(oldPath, FileMode::Open, FileAccess::Read);
        FileStream output(newPath, FileMode::Create, FileAccess::Write);
        while (const int read = input.Read(buffer.data(), 0, CopyBuffer)) {
            output.Write(ByteView(buffer.data(), static_cast<std::size_t>(read)));
        }
        output.Close();
    }
};

Comparison MeasurePatch() {
    // Built before Compare starts, so making the files is not timed, and the folder lasts until
    // both sides are done.
    const PatchCase patch;
    return Compare(
        1, [&patch] { BsPatch::Patch({patch.oldPath, patch.newPath, patch.patchPath}, false); },
        [&patch] { patch.DecompressAndCopy(); });
}

const bool registered = Register("patch", MeasurePatch);

} // namespace
} // namespace Bench
