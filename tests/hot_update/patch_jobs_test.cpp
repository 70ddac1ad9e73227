/*
 * Checks the patch functions that scripts call, first called directly and then as jobs on worker
 * threads. PatchFixture makes entries of an old file, a patch and the expected result, with CRCs
 * to compare. PatchJobThreads adds a running application, since the job answers arrive while
 * frames run. Its batches return one code: 0 for success, 1 for a missing list, 2 for lists of
 * unequal length, 3 for a wrong old CRC and 4 for a wrong new CRC.
 */
#include "client/client_application.h"
#include "core/system/zq_application.h"
#include "core/system_package.h"
#include "core/utils/files/file_utils.h"
#include "hot_update/update_fixtures.h"
#include "net/patch/binary_patch_utility.h"
#include "net/patch/bsdiff_delegate.h"
#include "runtime/errors.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::Each;
using testing::ElementsAre;
using ZqPlugins::BsDiff::BinaryPatchUtility;

// Computes the expected CRC straight from text in memory, independent of the file reading under
// test.
std::uint32_t CrcOf(const std::string& text) {
    return Crc32(AsBytes(text));
}

class PatchFixture : public EngineTest {
protected:
    std::string Write(const std::string& name, const std::string& content) const {
        WriteFile(scratch / name, content);
        return Path(name);
    }

    std::string Path(const std::string& name) const { return (scratch / name).string(); }

    /// An old file, its patch and the file that the patch makes, named after the entry.
    struct Entry {
        std::string oldPath;
        std::string patchPath;
        std::string newPath;
        std::string oldCrc;
        std::string newCrc;
    };

    // Moves the first 5,000 characters of the old text to the end and puts 100 new ones in
    // between: 15,000 + 100 + 5,000 makes 20,100. The file at newPath is not created here, so
    // tests can use its existence as proof that a patch ran.
    Entry MakeEntry(const std::string& name, unsigned seed) {
        const std::string old = RandomText(20'000, seed);
        std::string next = old.substr(5'000) + RandomText(100, seed + 1000) + old.substr(0, 5'000);
        const auto patch = New<FileStream>(Path(name + ".patch"), FileMode::Create, FileAccess::ReadWrite);
        BinaryPatchUtility::Create(ToBytes(old), ToBytes(next), patch);
        // Closed before anyone opens the patch by its path.
        patch->Close();
        const std::string oldPath = Write(name + ".old", old);
        // The expected content gets its own name, which keeps it apart from what the patch writes
        // to newPath.
        WriteFile(scratch / (name + ".expected"), next);
        return {oldPath, Path(name + ".patch"), Path(name + ".new"), FileUtils::getCRCString(oldPath),
                FileUtils::getCRCString(Path(name + ".expected"))};
    }
};

using PatchOperations = PatchFixture;

TEST_F(PatchOperations, TheModifiedCrcReadsAPackageWithoutItsComment) {
    const std::string body = RandomText(200'000, 7);
    // The expected bytes have the comment cut off and its length field set to 0. That field is the
    // last two bytes of a zip end record without a comment.
    EXPECT_EQ(BsdiffDelegate::GetModifiedCRC(Write("a.zip", body + ZipEndRecord("abc"))),
              CrcOf(body + ZipEndRecord("")));
    EXPECT_EQ(BsdiffDelegate::GetModifiedCRC(Write("b.zip", body + ZipEndRecord(""))),
              CrcOf(body + ZipEndRecord("")));
    // Without an end record the last two bytes still count as 0, so "xy" is hashed as two zero
    // bytes. A file of one byte has just that byte zeroed, and an empty file answers 0.
    EXPECT_EQ(BsdiffDelegate::GetModifiedCRC(Write("plain.bin", body + "xy")),
              CrcOf(body + std::string(2, '\0')));
    EXPECT_EQ(BsdiffDelegate::GetModifiedCRC(Write("one.bin", "x")), CrcOf(std::string(1, '\0')));
    EXPECT_EQ(BsdiffDelegate::GetModifiedCRC(Write("empty.bin", "")), 0U);
    // One error for each of the three files without an end record: plain.bin, one.bin and
    // empty.bin.
    EXPECT_EQ(TakeErrors().size(), 3U);
    EXPECT_EQ(BsdiffDelegate::delegate_GetModifiedCRC(""), 0U);
    EXPECT_THROW(BsdiffDelegate::GetModifiedCRC(Path("missing.zip")), IoError);
}

TEST_F(PatchOperations, ASinglePatchAnswersTheNewFilesCrc) {
    const Entry entry = MakeEntry("one", 1);
    const std::vector<std::string> paths = {entry.oldPath, entry.newPath, entry.patchPath};
    // Not a package: its last two bytes count as 0.
    std::string zeroed = ReadFile(scratch / "one.expected");
    zeroed.replace(zeroed.size() - 2, 2, std::string(2, '\0'));
    EXPECT_EQ(BsdiffDelegate::delegate_Patch(paths, false), CrcOf(zeroed));
    EXPECT_THAT(TakeErrors(), ElementsAre("CetComment Error, EOCD Not Found"));
    EXPECT_EQ(ReadFile(entry.newPath), ReadFile(scratch / "one.expected"));
    // Removed so that the second call has to start without an output file.
    std::filesystem::remove(entry.newPath);
    // This variant answers the CRC as text and over the real bytes, with no trailing bytes counted
    // as 0.
    EXPECT_EQ(BsdiffDelegate::delegate_PatchAndIgnoreStripComment(paths, false), entry.newCrc);
    // The size of the file just composed, 20,100 as built by MakeEntry.
    EXPECT_EQ(BsdiffDelegate::delegate_GetCompositeSize(), 20'100);
    // The list must hold the old, new and patch paths; a single one is out of range.
    EXPECT_THROW(BsdiffDelegate::delegate_Patch({entry.oldPath}, false), RangeError);
}

class PatchJobThreads : public PatchFixture {
protected:
    PatchJobThreads() {
        Pack(SystemPackage());
        Spawn<ClientApplication>("System");
    }

    // Max_Thread is static and outlives the test, so a test that lowers it would otherwise slow or
    // reorder the batches of later ones.
    ~PatchJobThreads() override { BsdiffDelegate::Max_Thread = 5; }

    /// Runs a batch of the entries to its last answer.
    std::vector<int> RunBatch(const std::vector<Entry>& entries, std::size_t answers,
                              int* progressCalls = nullptr) {
        // Five parallel lists: index i in each of them describes the same entry.
        std::vector<std::string> lists[5];
        for (const Entry& entry : entries) {
            lists[0].push_back(entry.oldPath);
            lists[1].push_back(entry.newPath);
            lists[2].push_back(entry.patchPath);
            lists[3].push_back(entry.oldCrc);
            lists[4].push_back(entry.newCrc);
        }
        std::vector<int> codes;
        int progress = 0;
        BsdiffDelegate::delegate_PatchFiles(
            lists[0], lists[1], lists[2], lists[3], lists[4],
            [&codes](int code) {
                EXPECT_TRUE(ZqApplication::IsMainThread());
                codes.push_back(code);
            },
            [&progress] { ++progress; }, false);
        // The callbacks hold references to codes and progress on this stack frame, so the batch
        // must be over before returning. The check is an EXPECT because a fatal assertion cannot
        // be used in a function that returns a value.
        EXPECT_TRUE(RunUntil([&] { return codes.size() >= answers; }));
        // Late answers would show up in these frames.
        RunFrames(10);
        if (progressCalls) {
            *progressCalls = progress;
        }
        return codes;
    }
};

TEST_F(PatchJobThreads, SingleJobsAnswerOnTheMainThread) {
    const Entry entry = MakeEntry("one", 1);
    const std::vector<std::string> paths = {entry.oldPath, entry.newPath, entry.patchPath};
    std::vector<std::uint32_t> crcs;
    std::vector<std::string> texts;
    BsdiffDelegate::delegate_PatchInThread(
        paths,
        [&crcs](std::uint32_t crc) {
            EXPECT_TRUE(ZqApplication::IsMainThread());
            crcs.push_back(crc);
        },
        false);
    // The next job reads the file this one writes, so it must have answered first.
    ASSERT_TRUE(RunUntil([&] { return crcs.size() == 1; }));
    BsdiffDelegate::delegate_GetModifiedCRCInThread(entry.newPath,
                                                    [&crcs](std::uint32_t crc) { crcs.push_back(crc); });
    // Another new file, since the CRC job reads the first one meanwhile.
    BsdiffDelegate::delegate_PatchInThreadAndIgnoreStripComment(
        {entry.oldPath, Path("two.new"), entry.patchPath},
        [&texts](const std::string& crc) { texts.push_back(crc); }, false);
    // These two jobs may finish in either order; they answer into separate vectors, so the checks
    // below do not depend on it.
    ASSERT_TRUE(RunUntil([&] { return crcs.size() == 2 && texts.size() == 1; }));
    EXPECT_EQ(crcs[0], BsdiffDelegate::GetModifiedCRC(entry.newPath));
    EXPECT_EQ(crcs[1], crcs[0]);
    EXPECT_THAT(texts, ElementsAre(entry.newCrc));
    TakeErrors();
}

TEST_F(PatchJobThreads, ABatchThatPassesAnswersZeroOnceAfterEveryProgressStep) {
    std::vector<Entry> entries;
    for (unsigned i = 0; i < 7; ++i) {
        entries.push_back(MakeEntry("entry" + std::to_string(i), 10 + i));
    }
    int progress = 0;
    EXPECT_THAT(RunBatch(entries, 1, &progress), ElementsAre(0));
    TakeErrors();
    // Each of the five workers steps before every task it takes and once at the end.
    EXPECT_EQ(progress, 7 + 5);
    for (const Entry& entry : entries) {
        EXPECT_EQ(FileUtils::getCRCString(entry.newPath), entry.newCrc);
    }
    // An empty batch still answers 0, and with no tasks only the closing step of each worker
    // remains: 0 + 5.
    EXPECT_THAT(RunBatch({}, 1, &progress), ElementsAre(0));
    EXPECT_EQ(progress, 5);
}

TEST_F(PatchJobThreads, AFailedEntryStopsTheBatchAndIsAnsweredAlone) {
    // A single worker takes the entries in order, which makes it certain that entry 0 is done and
    // entry 2 not yet begun when entry 1 fails.
    BsdiffDelegate::Max_Thread = 1;
    std::vector<Entry> entries;
    for (unsigned i = 0; i < 4; ++i) {
        entries.push_back(MakeEntry("entry" + std::to_string(i), 20 + i));
    }
    // The texts compare exactly: a lower-case CRC is a mismatch.
    std::vector<Entry> badOld = entries;
    std::transform(badOld[1].oldCrc.begin(), badOld[1].oldCrc.end(), badOld[1].oldCrc.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    // A CRC made of digits alone has no letter to lower, so a different text is put in to keep the
    // mismatch.
    if (badOld[1].oldCrc == entries[1].oldCrc) {
        badOld[1].oldCrc = "00000000";
    }
    EXPECT_THAT(RunBatch(badOld, 1), ElementsAre(3));
    EXPECT_TRUE(std::filesystem::exists(entries[0].newPath));
    // The old CRC is checked before patching, so the failed entry leaves no new file either.
    EXPECT_FALSE(std::filesystem::exists(entries[1].newPath));
    EXPECT_FALSE(std::filesystem::exists(entries[2].newPath));

    // Starts again from the untouched entries. Here the first entry fails, and only after its
    // patch is applied, since the new CRC needs the result.
    std::vector<Entry> badNew = entries;
    badNew[0].newCrc = "00000000";
    EXPECT_THAT(RunBatch(badNew, 1), ElementsAre(4));
    EXPECT_FALSE(std::filesystem::exists(entries[2].newPath));
    TakeErrors();
}

TEST_F(PatchJobThreads, TwoBatchesAtOnceKeepTheirAnswersApart) {
    const Entry good = MakeEntry("good", 30);
    Entry bad = MakeEntry("bad", 31);
    bad.newCrc = "00000000";
    std::vector<int> first;
    std::vector<int> second;
    // The callback keeps a reference to codes, so the vectors must outlive both batches.
    const auto start = [](const Entry& entry, std::vector<int>& codes) {
        const std::vector<std::string> one = {entry.oldPath};
        BsdiffDelegate::delegate_PatchFiles(
            one, std::vector<std::string>{entry.newPath}, std::vector<std::string>{entry.patchPath},
            std::vector<std::string>{entry.oldCrc}, std::vector<std::string>{entry.newCrc},
            [&codes](int code) { codes.push_back(code); }, [] {}, false);
    };
    start(good, first);
    start(bad, second);
    ASSERT_TRUE(RunUntil([&] { return !first.empty() && !second.empty(); }));
    // Extra frames give a second or misdirected answer time to show up before the lists are
    // compared.
    RunFrames(10);
    EXPECT_THAT(first, ElementsAre(0));
    EXPECT_THAT(second, ElementsAre(4));
    TakeErrors();
}

TEST_F(PatchJobThreads, ListsThatAreMissingOrUnequalAreAnsweredAtOnce) {
    std::vector<int> codes;
    const BsdiffDelegate::CodeCallback record = [&codes](int code) { codes.push_back(code); };
    const std::vector<std::string> three = {"a", "b", "c"};
    const std::vector<std::string> two = {"a", "b"};
    // The last list has two items against three, which answers 2; the missing list below answers
    // 1. Both codes are there before any frame runs, so the callback is called within the call
    // itself.
    BsdiffDelegate::delegate_PatchFiles(three, three, three, three, two, record, [] {}, false);
    BsdiffDelegate::delegate_PatchFiles(three, std::nullopt, three, three, three, record, [] {}, false);
    EXPECT_THAT(codes, ElementsAre(2, 1));
    RunFrames(5);
    EXPECT_THAT(codes, ElementsAre(2, 1));
}

} // namespace
} // namespace Testing
