/*
 * Checks the fragment table that cuts a download into byte ranges, first on one thread and then
 * under several workers. The helpers turn a table into a plain list of ranges and build progress
 * files byte by byte, so that the stored layout is checked against something other than the
 * table's own writer. The log helper remembers how far it has read, across tests too, so a check
 * sees just the text added since the previous one. The last test runs a real download task against
 * a port that refuses it, with listeners that close the table at a chosen moment.
 */
#include "core/log/diagnostic.h"
#include "core/utils/files/file_stream.h"
#include "net/download/download_task.h"
#include "net/download/flagment_manager.h"
#include "runtime/errors.h"
#include "support/engine_test.h"

#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;

// Both ends are inclusive: 0 to 524,287 holds 524,288 bytes.
struct Range {
    int start;
    int end;
    bool operator==(const Range&) const = default;
};

std::vector<Range> RangesOf(const FlagmentManager& table) {
    std::vector<Range> ranges;
    for (int i = 0; i < table.getFlagmentCount(); ++i) {
        ranges.push_back({table.getFlagmentAt(i)->mStartRange(), table.getFlagmentAt(i)->mEndRange()});
    }
    return ranges;
}

void PutInt32(std::string& out, int value) {
    // The lowest byte goes out first whatever the host's byte order, so 77 is written as 4D 00 00
    // 00.
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>(static_cast<std::uint32_t>(value) >> shift));
    }
}

/// A progress file written by hand: version, guid and the five fields of each record.
std::string ProgressFile(int version, int guid, const std::vector<std::array<int, 5>>& records) {
    std::string file;
    PutInt32(file, version);
    PutInt32(file, guid);
    // The record count completes a header of 12 bytes. With 20 bytes for each record, three
    // records make a file of 72 bytes.
    PutInt32(file, static_cast<int>(records.size()));
    for (const auto& record : records) {
        for (int field : record) {
            PutInt32(file, field);
        }
    }
    return file;
}

/// What the framework log has written since the last call.
std::string NewLogText() {
    static std::size_t seen = 0;
    const std::string path = Diagnostic::CurrentFilePath();
    const std::string text = std::filesystem::exists(path) ? ReadFile(path) : std::string();
    // A log shorter than the remembered position gives an empty text here, where substr alone
    // would throw; the position then moves back to the new length.
    const std::string fresh = text.substr(std::min(seen, text.size()));
    seen = text.size();
    return fresh;
}

using DownloadFragments = EngineTest;

TEST_F(DownloadFragments, AFileIsCutIntoRangesThatCoverIt) {
    EXPECT_THAT(RangesOf(FlagmentManager(1'000'000, 524'288)),
                ElementsAre(Range{0, 524'287}, Range{524'288, 999'999}));
    // An exact multiple of the fragment size must not add an empty fragment at the end.
    EXPECT_THAT(RangesOf(FlagmentManager(1'048'576, 524'288)),
                ElementsAre(Range{0, 524'287}, Range{524'288, 1'048'575}));
    EXPECT_EQ(FlagmentManager(0, 524'288).getFlagmentCount(), 0);
    EXPECT_EQ(FlagmentManager(1'000'000, 524'288).getFlagmentAt(1)->mFlagmentSizeTotal(), 475'712);
    // Ten bytes in fours make fragments 0, 1 and 2, so index 3 is one past the end and gives an
    // empty reference, not an exception.
    EXPECT_FALSE(FlagmentManager(10, 4).getFlagmentAt(3));
    EXPECT_THROW(FlagmentManager(10, 0), ArgumentError);
}

TEST_F(DownloadFragments, FetchesHandOutIncompleteFragmentsAndAReleasedOneFirst) {
    FlagmentManager table(1'000, 400);
    const Ref<DownFlagment> first = table.fetchNextFlagment();
    const Ref<DownFlagment> second = table.fetchNextFlagment();
    EXPECT_EQ(first->mFlagmentIndex(), 0);
    EXPECT_EQ(second->mFlagmentIndex(), 1);
    EXPECT_EQ(table.getDownloadingFlagmentCount(), 2);
    first->addDownloadCount(100);
    // Released with 100 of its 400 bytes, the fragment is still incomplete, so it is handed out
    // again before the untouched third one.
    table.releaseFlagment(first);
    EXPECT_EQ(table.fetchNextFlagment(), first);
    // A full fragment is not offered again after its release, so the next fetch moves on to index
    // 2.
    second->addDownloadCount(400);
    table.releaseFlagment(second);
    const Ref<DownFlagment> third = table.fetchNextFlagment();
    EXPECT_EQ(third->mFlagmentIndex(), 2);
    // The bytes of fragments still being worked on count too: 100 + 400.
    EXPECT_EQ(table.getDownloadedCount(), 500);
    EXPECT_EQ(table.getTotalSize(), 1'000);
    third->addDownloadCount(200);
    table.releaseFlagment(third);
    table.releaseFlagment(nullptr);
    // The first fragment is incomplete but was fetched again above and never released, so nothing
    // is left to hand out.
    EXPECT_FALSE(table.fetchNextFlagment());

    FlagmentManager closing(1'000, 400);
    // Closing stops the handing out even though no byte of this table has been downloaded.
    closing.close();
    EXPECT_TRUE(closing.Exit());
    EXPECT_FALSE(closing.fetchNextFlagment());
}

TEST_F(DownloadFragments, TheSpeedIsSampledAtMostOnceASecond) {
    FlagmentManager table(10'000'000, 1'000'000);
    EXPECT_EQ(table.getNetworkSpeed(), 0);
    table.getFlagmentAt(0)->addDownloadCount(1'000'000);
    // Less than a second has passed since the last sample, so the new million bytes do not show
    // yet.
    EXPECT_EQ(table.getNetworkSpeed(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const int speed = table.getNetworkSpeed();
    // 1,000,000 / 1024 is about 976.6, which a sample over a full second or more cannot exceed.
    // The lower bound leaves room for a sleep that overruns to nearly two seconds.
    EXPECT_GT(speed, 500);
    EXPECT_LE(speed, 977);
    EXPECT_EQ(table.getNetworkSpeed(), speed);
}

TEST_F(DownloadFragments, TheProgressFileKeepsItsLayoutAndGuid) {
    EXPECT_EQ(FlagmentManager::GuidOf("abc"), 1'099'313'834);
    EXPECT_EQ(FlagmentManager::GuidOf("ab"), 1'093'630'535);
    EXPECT_EQ(FlagmentManager::GuidOf(""), 371'857'150);

    const std::string path = (scratch / "file.ccfg").string();
    // A longer old file keeps its tail, which is never read.
    WriteFile(path, std::string(100, 'z'));
    FlagmentManager table(1'000, 400);
    table.getFlagmentAt(1)->addDownloadCount(50);
    ASSERT_TRUE(table.SerializeToFile(path, 77));
    // The 72 new bytes replace the front of the 100 old ones, which leaves 28.
    EXPECT_EQ(ReadFile(path),
              ProgressFile(2, 77, {{0, 400, 0, 399, 0}, {1, 400, 400, 799, 50}, {2, 200, 800, 999, 0}}) +
                  std::string(28, 'z'));

    // Built with a total of 0, this table has no fragments of its own, so the ranges and counts
    // checked below must come from the file.
    FlagmentManager resumed(0, 400);
    ASSERT_TRUE(resumed.DeserializeFromFile(path, 77));
    EXPECT_THAT(RangesOf(resumed), ElementsAre(Range{0, 399}, Range{400, 799}, Range{800, 999}));
    EXPECT_EQ(resumed.getDownloadedCount(), 50);
    // The parent folder does not exist; the failure is a false result and a log line.
    EXPECT_FALSE(table.SerializeToFile((scratch / "missing" / "file.ccfg").string(), 77));
    EXPECT_THAT(NewLogText(), HasSubstr("[ERROR]SerializeToFile path:"));
}

TEST_F(DownloadFragments, AProgressFileThatCannotBeTrustedIsRefused) {
    const std::string path = (scratch / "file.ccfg").string();
    const auto accepts = [&](const std::string& content) {
        WriteFile(path, content);
        FlagmentManager table(0, 400);
        const bool accepted = table.DeserializeFromFile(path, 5);
        return accepted;
    };
    // Another version number is no ground for refusal, and neither is a fragment that is already
    // full.
    EXPECT_TRUE(accepts(ProgressFile(7, 5, {{0, 400, 0, 399, 400}, {1, 100, 400, 499, 3}})));
    EXPECT_TRUE(accepts(ProgressFile(2, 5, {})));
    EXPECT_FALSE(accepts(ProgressFile(2, 6, {{0, 400, 0, 399, 0}})));
    EXPECT_THAT(NewLogText(), HasSubstr("[ERROR]DeserializeFromFile saved_guid:6 guid:5"));

    // Each entry breaks one rule. The cut at 40 bytes leaves the header, one whole record and 8
    // bytes of the second; the gap starts at 401 where 400 is due; the wrong end gives 399 bytes
    // to a fragment of 400; the huge count has no record behind it.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"cut short", ProgressFile(2, 5, {{0, 400, 0, 399, 0}, {1, 100, 400, 499, 3}}).substr(0, 40)},
        {"gap", ProgressFile(2, 5, {{0, 400, 0, 399, 0}, {1, 100, 401, 500, 3}})},
        {"end", ProgressFile(2, 5, {{0, 400, 0, 398, 0}})},
        {"count over size", ProgressFile(2, 5, {{0, 400, 0, 399, 401}})},
        {"negative count", ProgressFile(2, 5, {{0, 400, 0, 399, -1}})},
        {"empty fragment", ProgressFile(2, 5, {{0, 0, 0, -1, 0}})},
        {"index", ProgressFile(2, 5, {{1, 400, 0, 399, 0}})},
        {"huge count", ProgressFile(2, 5, {}).substr(0, 8) + std::string("\xFF\xFF\xFF\x7F", 4)},
    };
    for (const auto& [name, content] : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(accepts(content));
        EXPECT_THAT(NewLogText(), HasSubstr("[ERROR]DeserializeFromFile path:"));
    }
    EXPECT_FALSE(accepts(""));
}

using FragmentTableThreads = EngineTest;

TEST_F(FragmentTableThreads, NoFragmentIsHandedToTwoWorkers) {
    FlagmentManager table(64 * 1000, 1000);
    std::vector<std::atomic<int>> handedOut(64);
    std::vector<std::thread> workers;
    for (int w = 0; w < 6; ++w) {
        workers.emplace_back([&table, &handedOut] {
            while (const Ref<DownFlagment> flagment = table.fetchNextFlagment()) {
                ++handedOut[static_cast<std::size_t>(flagment->mFlagmentIndex())];
                // Counted in full before the release, since a fragment released with bytes missing
                // would be handed out again and break the count of one.
                flagment->addDownloadCount(flagment->mFlagmentSizeTotal());
                table.releaseFlagment(flagment);
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    for (const auto& count : handedOut) {
        EXPECT_EQ(count, 1);
    }
    EXPECT_EQ(table.getDownloadedCount(), 64'000);
    EXPECT_EQ(table.getDownloadingFlagmentCount(), 0);
}

/// Closes the run when a fragment starts or at the first failure, as the download service does, and
/// records the failures that reach it.
class ClosingListeners final : public TaskListener, public ExceptionListener {
public:
    ClosingListeners(FlagmentManager& run, bool closeAtStart) : _run(run), _closeAtStart(closeAtStart) {}

    std::vector<std::string> failures;

    void notifyTaskStart(DownloadTask&) override {}
    void notifyFlagmentStart(const Ref<DownFlagment>&) override {
        // Closing here falls between the start of the attempt and its failure, the case in which
        // the failure must stay unreported.
        if (_closeAtStart) {
            _run.close();
        }
    }
    void notifyFlagmentEnd(const Ref<DownFlagment>&) override {}
    void notifyTaskEnd(DownloadTask&) override {}

    void notifyMemoryFull(int, int, const std::string& des, std::int64_t) override {
        failures.push_back(des);
    }
    void notifyWebAuth(const std::string& message) override { failures.push_back(message); }
    void notifyDownloadError(int, int, const std::string& message) override {
        failures.push_back(message);
        // A closed table hands out no further fragment, so the run ends after the first failure.
        _run.close();
    }

private:
    FlagmentManager& _run;
    bool _closeAtStart;
};

TEST_F(FragmentTableThreads, AWorkerReportsAFailureOnlyWhileItsRunIsOpen) {
    // Nothing listens on the discard port, so every attempt fails.
    for (const bool closedDuringTheAttempt : {false, true}) {
        SCOPED_TRACE(closedDuringTheAttempt);
        const auto run = New<FlagmentManager>(1000, 1000);
        ClosingListeners listeners(*run, closedDuringTheAttempt);
        const auto task =
            New<DownloadTask>("http://127.0.0.1:9/package.zip", (scratch / "package.tmp").string(), run,
                              &listeners, &listeners, nullptr);
        task->MaxRetryTime = 0;
        // The join comes before the failures are read, so the list needs no lock.
        std::thread([&task] { task->run(); }).join();
        // An open run must report something, and a run closed during the attempt must report
        // nothing.
        EXPECT_EQ(listeners.failures.empty(), closedDuringTheAttempt)
            << testing::PrintToString(listeners.failures);
    }
}

} // namespace
} // namespace Testing
