/*
 * Kills a downloading process again and again and checks that the next one carries on from the
 * progress file. The test starts its own executable as the child and passes the address, the
 * destination and the checksum through the environment. After each kill the parent reads which
 * bytes the progress file records, and the ranges asked for by the following run must not touch
 * them. A last run is left to finish, and its file must equal the served content.
 */
#include "client/client_application.h"
#include "core/system_package.h"
#include "hot_update/update_fixtures.h"
#include "net/download/http_download_service.h"
#include "net/local_servers.h"
#include "platform_bridge/native/native.h"
#include "support/child_body.h"
#include "support/engine_test.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

extern char** environ;

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
namespace fs = std::filesystem;

constexpr int FileSize = 8 * 1'048'576;
// The file makes 512 chunks of this size, so with the server's pause of 40 ms a run is far from
// done when it is killed.
constexpr std::size_t SendChunk = 16 * 1024;
constexpr int Kills = 20;

/// The byte ranges that a progress file says are in the data file; none when it cannot be read whole.
std::vector<ByteSpan> RecordedSpans(const fs::path& path) {
    const std::string file = fs::exists(path) ? ReadFile(path) : std::string();
    const auto field = [&file](std::size_t offset) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) {
            // Builds the value from its highest byte down, as the file stores the lowest first.
            // The unsigned cast keeps a byte above 127 from spreading its sign into the rest.
            value = value << 8 | static_cast<std::uint8_t>(file[offset + i]);
        }
        return static_cast<std::int32_t>(value);
    };
    std::vector<ByteSpan> spans;
    if (file.size() < 12) {
        return spans;
    }
    const int count = field(8);
    // Stops at the last whole record, whatever the count claims: record i ends at byte 12 + 20 *
    // (i + 1), so three records need 72 bytes.
    for (int i = 0; i < count && 12 + 20 * (i + 1) <= static_cast<int>(file.size()); ++i) {
        const int start = field(12 + 20 * i + 8);
        const int downloaded = field(12 + 20 * i + 16);
        if (downloaded > 0) {
            // The last byte is inclusive: a start of 400 with 50 bytes done gives 400 to 449. A
            // count of 0 would put the end before the start, so it is left out.
            spans.push_back({start, start + downloaded - 1});
        }
    }
    return spans;
}

/// Runs the download of the URL in the environment to its end; the test below starts it in a process of
/// its own and kills it.
PELINDRA_CHILD_BODY(EngineTest, Download) {
    Pack(SystemPackage());
    Spawn<ClientApplication>("System");
    // The device's answer stands in for Java's, which this process does not start.
    Native::SetReportedAvailableSize(std::int64_t{1} << 40);
    const auto service = New<HttpDownloadService>();
    std::vector<std::string> ends;
    // A failure recorded here makes the child exit with a status other than 0, which is how the
    // parent learns of it.
    service->errorCall = [](const std::string& des) { ADD_FAILURE() << des; };
    service->startDownloadService(
        std::getenv("PELINDRA_DOWNLOAD_URL"), std::getenv("PELINDRA_DOWNLOAD_DEST"), 0, 4, {}, {},
        [&ends](int, int, const std::string& des) { ends.push_back(des); }, nullptr, 0.02f,
        static_cast<std::uint32_t>(std::stoul(std::getenv("PELINDRA_DOWNLOAD_CRC"))));
    ASSERT_TRUE(RunUntil([&ends] { return !ends.empty(); }, 120));
    TakeErrors();
}

/// Starts the child and answers its process id.
pid_t StartChild(const std::string& url, const fs::path& dest, std::uint32_t crc) {
    setenv("PELINDRA_DOWNLOAD_URL", url.c_str(), 1);
    setenv("PELINDRA_DOWNLOAD_DEST", dest.c_str(), 1);
    setenv("PELINDRA_DOWNLOAD_CRC", std::to_string(crc).c_str(), 1);
    setenv(ChildBodies::Variable, "Download", 1);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> arguments = {self};
    std::vector<char*> argv;
    // The pointers refer into the strings of the vector, so it must be complete before they are
    // taken and must live until the spawn.
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ);
    return child;
}

bool Overlaps(const ByteSpan& a, const ByteSpan& b) {
    // Both ends are inclusive, so 0-99 and 100-199 do not overlap, while 0-100 and 100-199 do.
    return a.first <= b.last && b.first <= a.last;
}

using InterruptedDownloads = EngineTest;

TEST_F(InterruptedDownloads, KilledRunsResumeToTheSameFileWithoutRefetchingRecordedBytes) {
    const std::string content = RandomText(FileSize, 11);
    const std::uint32_t crc = Crc32(AsBytes(content));
    RangeServer server(content, SendChunk, std::chrono::milliseconds(40));
    const fs::path dest = scratch / "package.zip";
    const fs::path progress = scratch / "package.zip.ccfg";
    // A fixed seed gives the same delays on every execution of the test.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> moment(150, 700);
    std::vector<ByteSpan> recorded;
    int killed = 0;
    for (int run = 0; run < Kills && !fs::exists(dest); ++run) {
        const pid_t child = StartChild(server.Url(), dest, crc);
        // Must come before the kill: a process id of 0 there would address the parent's whole
        // process group.
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        // This signal cannot be caught, so the child gets no chance to save or close anything.
        kill(child, SIGKILL);
        // The progress file is read only after the child is gone and can no longer change it.
        waitpid(child, nullptr, 0);
        ++killed;
        // At this point the spans are still those left by the run before, and empty in the first
        // round. They must be replaced after this check and not earlier.
        for (const ByteSpan& asked : server.TakeRanges()) {
            for (const ByteSpan& done : recorded) {
                EXPECT_FALSE(Overlaps(asked, done))
                    << "run " << run << " asked " << asked.first << "-" << asked.last << " again";
            }
        }
        recorded = RecordedSpans(progress);
    }
    // Most runs are cut before the file is whole.
    EXPECT_GE(killed, Kills / 2);
    const pid_t child = StartChild(server.Url(), dest, crc);
    int status = 0;
    waitpid(child, &status, 0);
    // A normal exit with 0 means that the child's own checks passed too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const ByteSpan& asked : server.TakeRanges()) {
        for (const ByteSpan& done : recorded) {
            EXPECT_FALSE(Overlaps(asked, done)) << "the last run asked " << asked.first << "-" << asked.last;
        }
    }
    ASSERT_TRUE(fs::exists(dest));
    // A plain comparison, so that a failure does not print two texts of 8 MiB.
    EXPECT_TRUE(ReadFile(dest) == content);
    // Once the file is whole, the progress record must be gone.
    EXPECT_FALSE(fs::exists(progress));
}

} // namespace
} // namespace Testing
