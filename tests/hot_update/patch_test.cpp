/*
 * Tests the binary patch format from both sides: patches made by BinaryPatchUtility::Create must
 * rebuild the new file, and patches assembled by hand reach cases and damage that Create would not
 * produce. The fixture writes old and patch to disk and runs BsPatch::Patch, which logs a failure
 * as an error where BinaryPatchUtility::Apply throws it. The last tests cover zip comments, which
 * are hidden from the old data while patching and then written to the new file.
 */
#include "hot_update/update_fixtures.h"
#include "net/patch/binary_patch_utility.h"
#include "net/patch/bs_patch.h"
#include "net/patch/bzip2_streams.h"
#include "runtime/errors.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqPlugins::BsDiff;
using testing::ElementsAre;
using testing::HasSubstr;
using ZqFrame::FileAccess;
using ZqFrame::FileMode;
using ZqFrame::FileStream;
namespace fs = std::filesystem;

// Writes the magnitude in eight bytes, lowest first, and the sign in the top bit of the last: -1
// becomes 01, six zero bytes and 80.
void Put(std::string& out, std::int64_t value) {
    // Subtracting as unsigned also works for the smallest int64, whose negation would overflow as
    // a signed value.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : value;
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<char>(magnitude >> (8 * i)));
    }
    if (value < 0) {
        out.back() = static_cast<char>(out.back() | 0x80);
    }
}

std::string Packed(const std::string& data) {
    return std::string(AsText(Bzip2Compress(AsBytes(data))));
}

struct Triple {
    std::int64_t x;
    std::int64_t y;
    std::int64_t z;
};

/// A patch written by hand from its triples and its diff and extra bytes.
std::string HandPatch(std::int64_t newSize, const std::vector<Triple>& triples, const std::string& diff,
                      const std::string& extra,
                      std::int64_t signature = BinaryPatchUtility::c_fileSignature) {
    std::string control;
    for (const Triple& triple : triples) {
        Put(control, triple.x);
        Put(control, triple.y);
        Put(control, triple.z);
    }
    const std::string controlBlock = Packed(control);
    const std::string diffBlock = Packed(diff);
    std::string patch;
    // The header is four integers, 32 bytes in all: signature, packed control length, packed diff
    // length and new size. The three blocks follow, each compressed on its own; the extra block
    // has no length in the header because it runs to the end.
    Put(patch, signature);
    Put(patch, static_cast<std::int64_t>(controlBlock.size()));
    Put(patch, static_cast<std::int64_t>(diffBlock.size()));
    Put(patch, newSize);
    return patch + controlBlock + diffBlock + Packed(extra);
}

class BinaryPatches : public EngineTest {
protected:
    /// Patches old into "new.bin" and answers what it holds.
    std::string Patch(const std::string& old, const std::string& patch, bool copyZipComment = false) {
        // Both inputs are written anew on each call, so one test can patch several times. They
        // also stay on disk afterwards, which some tests rely on.
        WriteFile(scratch / "old.bin", old);
        WriteFile(scratch / "patch.bin", patch);
        BsPatch::Patch({Path("old.bin"), Path("new.bin"), Path("patch.bin")}, copyZipComment);
        return ReadFile(scratch / "new.bin");
    }

    std::string MakePatch(const std::string& old, const std::string& next) {
        const auto output = New<FileStream>(Path("made.bin"), FileMode::Create, FileAccess::ReadWrite);
        BinaryPatchUtility::Create(ToBytes(old), ToBytes(next), output);
        output->Close();
        return ReadFile(scratch / "made.bin");
    }

    std::string Path(const std::string& name) const { return (scratch / name).string(); }
};

TEST_F(BinaryPatches, IntegersAreSignAndMagnitude) {
    // The sign bit with a magnitude of 0 reads as plain 0, and eight FF bytes give the most
    // negative value the format can hold, one above the int64 minimum.
    const std::vector<std::pair<Bytes, std::int64_t>> cases = {
        {{1, 0, 0, 0, 0, 0, 0, 0x80}, -1},
        {{1, 0, 0, 0, 0, 0, 0, 0}, 1},
        {{0, 0, 0, 0, 0, 0, 0, 0x80}, 0},
        {{0x42, 0x53, 0x44, 0x49, 0x46, 0x46, 0x34, 0x30}, BinaryPatchUtility::c_fileSignature},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, -0x7FFFFFFFFFFFFFFF},
    };
    for (const auto& [bytes, value] : cases) {
        EXPECT_EQ(BinaryPatchUtility::ReadInt64(bytes, 0), value);
    }
    // Seven bytes are one too few and must be refused, not read past.
    EXPECT_THROW(BinaryPatchUtility::ReadInt64(Bytes(7), 0), RangeError);
}

TEST_F(BinaryPatches, AMadePatchWithMovedBlocksAndLongRunsRebuildsTheNewFile) {
    // Blocks of the old file in another order (so the old position moves back), a few changed bytes,
    // some new bytes, and a run of more than one chunk.
    const std::string old = RandomText(3'000'000, 1);
    // 600,000 + 5,000 + 1,500,000 makes 2,105,000 characters. The change at 10 falls in the first
    // block, the one at 700,000 in the last, at 95,000 of the old file.
    std::string next = old.substr(2'000'000, 600'000) + RandomText(5'000, 2) + old.substr(0, 1'500'000);
    next[10] = static_cast<char>(next[10] + 1);
    next[700'000] = static_cast<char>(next[700'000] ^ 0x55);
    const std::string patch = MakePatch(old, next);
    // Far below the size of the new file, so the moved blocks must have been found in the old one
    // and not stored again.
    EXPECT_LT(patch.size(), 100'000U);
    EXPECT_EQ(Patch(old, patch), next);
    EXPECT_EQ(BinaryPatchUtility::GetCompositeSize(), static_cast<int>(next.size()));
    EXPECT_EQ(Patch("", MakePatch("", "fresh")), "fresh");
}

TEST_F(BinaryPatches, DiffBytesPastTheOldEndAreWrittenAsTheyCame) {
    const std::string diff = {1, 1, 1, 'x', 'y'};
    // The first three diff bytes add 1 to a, b and c and give "bcd". The old file ends there, so x
    // and y are written unchanged, and the two extra bytes complete the 7.
    EXPECT_EQ(Patch("abc", HandPatch(7, {{5, 2, 0}}, diff, "!?")), "bcdxy!?");
    EXPECT_EQ(Patch("anything", HandPatch(0, {}, "", "")), "");
    // A seek back to the start after a run reads the old file again.
    EXPECT_EQ(Patch("abc", HandPatch(6, {{3, 0, -3}, {3, 0, 0}}, std::string(6, '\0'), "")), "abcabc");
}

TEST_F(BinaryPatches, DamagedPatchesFailWithAnErrorAndReachNoCaller) {
    const std::string good = HandPatch(4, {{2, 2, 0}}, std::string(2, '\0'), "cd");
    // Proves the undamaged patch works, so that the failures below come from the damage alone.
    ASSERT_EQ(Patch("ab", good), "abcd");
    std::string badBzip2 = good;
    // Byte 40 lies past the 32-byte header, inside the packed control block.
    badBzip2[40] = static_cast<char>(badBzip2[40] ^ 0x10);
    // The counts are chosen to miss narrowly: 3 + 2 and 2 + 3 both exceed a new size of 4, and a
    // move of -5 after one byte leads to position -4. "header only" keeps 20 of the 32 header
    // bytes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"signature", HandPatch(4, {{2, 2, 0}}, std::string(2, '\0'), "cd", 0x3134464649445342)},
        {"negative new size", HandPatch(-4, {{2, 2, 0}}, std::string(2, '\0'), "cd")},
        {"past the new size", HandPatch(4, {{3, 2, 0}}, std::string(3, '\0'), "cd")},
        {"extra past the new size", HandPatch(4, {{2, 3, 0}}, std::string(2, '\0'), "cde")},
        {"negative x", HandPatch(4, {{-1, 2, 0}, {3, 2, 0}}, std::string(3, '\0'), "cd")},
        {"negative y", HandPatch(4, {{2, -8, 0}, {2, 2, 0}}, std::string(4, '\0'), "cd")},
        {"truncated", good.substr(0, good.size() - 16)},
        {"header only", good.substr(0, 20)},
        {"damaged block", badBzip2},
        {"seek before the start", HandPatch(4, {{1, 0, -5}, {3, 0, 0}}, std::string(4, '\0'), "")},
    };
    // Counts and moves so large that adding them to a position would overflow it.
    constexpr std::int64_t Huge = std::numeric_limits<std::int64_t>::max();
    // Keeps the 8-byte signature, replaces the two block lengths and resumes at byte 24 with the
    // new size. Adding the 32 bytes of header to such a length already passes the int64 maximum.
    std::string hugeBlocks = good.substr(0, 8);
    Put(hugeBlocks, Huge - 8);
    Put(hugeBlocks, Huge - 8);
    hugeBlocks += good.substr(24);
    const std::vector<std::pair<std::string, std::string>> overflowing = {
        {"huge x", HandPatch(4, {{2, 0, 0}, {Huge, 0, 0}}, std::string(4, '\0'), "")},
        {"huge y", HandPatch(4, {{0, 2, 0}, {0, Huge, 0}}, "", "cdef")},
        {"huge moves", HandPatch(4, {{1, 0, Huge}, {1, 0, Huge}, {2, 0, 0}}, std::string(4, '\0'), "")},
        {"huge block lengths", hugeBlocks},
    };
    for (const auto& [name, patch] : overflowing) {
        SCOPED_TRACE(name);
        Patch("ab", patch);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Corrupt patch.")));
    }
    for (const auto& [name, patch] : cases) {
        SCOPED_TRACE(name);
        Patch("ab", patch);
        EXPECT_EQ(TakeErrors().size(), 1U);
    }
    // Index 4 is "negative x", so the order of the list matters. This call also leaves that patch
    // in patch.bin and "ab" in old.bin, which the direct calls to Apply below read.
    Patch("ab", cases[4].second);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Corrupt patch.")));
    const auto input = New<FileStream>(Path("old.bin"), FileMode::Open, FileAccess::Read);
    const auto output = New<FileStream>(Path("out.bin"), FileMode::Create, FileAccess::ReadWrite);
    const BinaryPatchUtility::PatchOpener open = [this] {
        return New<FileStream>(Path("patch.bin"), FileMode::Open, FileAccess::Read);
    };
    EXPECT_THROW(BinaryPatchUtility::Apply(input, open, output, false), FormatError);
    EXPECT_THROW(BinaryPatchUtility::Apply(nullptr, open, output, false), ArgumentError);
}

TEST_F(BinaryPatches, ANewPathThatIsTheOldFileIsRefused) {
    WriteFile(scratch / "old.bin", "ab");
    WriteFile(scratch / "patch.bin", HandPatch(4, {{2, 2, 0}}, std::string(2, '\0'), "cd"));
    // The extra "." spells the same file differently, so comparing the path texts would not be
    // enough to notice it.
    BsPatch::Patch({Path("old.bin"), (scratch / "." / "old.bin").string(), Path("patch.bin")}, false);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot be its old file")));
    EXPECT_EQ(ReadFile(scratch / "old.bin"), "ab");
    // With the patch path left out, no new file is created.
    BsPatch::Patch({Path("old.bin"), Path("new.bin")}, false);
    EXPECT_FALSE(fs::exists(scratch / "new.bin"));
}

TEST_F(BinaryPatches, AZipCommentIsHiddenFromTheOldDataAndCarriedOver) {
    const std::string body = RandomText(1000, 3);
    // The comment holds a record signature that must not be taken for the real one.
    const std::string comment = "PK\x05\x06" + RandomText(296, 4);
    const std::string old = body + ZipEndRecord(comment);
    const std::string plain = body + ZipEndRecord("");
    std::string next = plain;
    next[5] = 'Q';
    // The patch is made between the files without comments, so it fits only if the old file,
    // comment hidden and length field read as 0, looks exactly like plain.
    const std::string result = Patch(old, MakePatch(plain, next), true);
    // The comment has 4 + 296 = 300 characters, 0x012C, stored low byte first as 2C 01 in place of
    // the two zero bytes.
    EXPECT_EQ(result, next.substr(0, next.size() - 2) + "\x2C\x01" + comment);

    const auto stream = New<FileStream>(Path("old.bin"), FileMode::Open, FileAccess::Read);
    EXPECT_EQ(BinaryPatchUtility::GetComment(stream), ToBytes(comment));
    EXPECT_EQ(stream->Position(), stream->Length());
    Bytes hidden(old.size() - comment.size());
    // GetComment leaves the stream at its end, so it has to be rewound before reading.
    stream->SetPosition(0);
    BinaryPatchUtility::ReadExactly(stream, hidden, 0, static_cast<int>(hidden.size()), ToBytes(comment));
    EXPECT_EQ(AsText(hidden), plain);
    Bytes more(1);
    // The next byte in the file is the comment's first, but to the reader the data is over.
    EXPECT_THROW(BinaryPatchUtility::ReadExactly(stream, more, 0, 1, ToBytes(comment)), IoError);

    // An empty comment stays empty, and the old data reads whole.
    EXPECT_EQ(Patch(plain, MakePatch(plain, next), true), next);
}

TEST_F(BinaryPatches, APatchReadingIntoTheHiddenCommentFails) {
    // The patch is made against the whole old file, comment included, but applied with the comment
    // hidden. It asks for 4 + 22 + 6 = 32 old bytes where 26 can be read.
    const std::string old = "abcd" + ZipEndRecord("hidden");
    const std::string next = old + "x";
    Patch(old, MakePatch(old, next), true);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("end of the stream")));
}

TEST_F(BinaryPatches, FilesWithoutAnEndRecordPatchPlainly) {
    // Asking for the comment to be carried over is no obstacle when there is none: the error is
    // logged and the patch is still applied.
    const std::string patch = HandPatch(4, {{2, 2, 0}}, std::string(2, '\0'), "cd");
    EXPECT_EQ(Patch("ab", patch, true), "abcd");
    EXPECT_THAT(TakeErrors(), ElementsAre("CetComment Error, EOCD Not Found"));

    // The new file has no record to take the old comment.
    EXPECT_EQ(Patch("ab" + ZipEndRecord("note"), HandPatch(2, {{2, 0, 0}}, std::string(2, '\0'), ""), true),
              "ab");
    EXPECT_THAT(TakeErrors(), ElementsAre("SetComment Error, EOCD Not Found"));

    const auto output = New<FileStream>(Path("record.bin"), FileMode::Create, FileAccess::ReadWrite);
    output->Write(ToBytes("data" + ZipEndRecord("a long old comment")));
    BinaryPatchUtility::SetComment(output, ToBytes("new"));
    // The length field has 16 bits, so 65,535 is the longest comment. One byte more is refused and
    // leaves "new" in place, as the file shows below.
    BinaryPatchUtility::SetComment(output, Bytes(65'536));
    EXPECT_THAT(TakeErrors(), ElementsAre("SetComment Error, Comment Size Overflow"));
    output->Close();
    EXPECT_EQ(ReadFile(scratch / "record.bin"), "data" + ZipEndRecord("new"));
}

} // namespace
} // namespace Testing
