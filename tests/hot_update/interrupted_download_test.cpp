#include "client/client_application.h"
#include "core/system_package.h"
#include "net/download/http_download_service.h"
#include "net/local_servers.h"
#include "support/engine_test.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

extern char** environ;

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
namespace fs = std::filesystem;

constexpr int FileSize = 8 * 1'048'576;
constexpr std::size_t SendChunk = 16 * 1024;
constexpr int Kills = 20;

std::string RandomText(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string text(size, '\0');
    for (char& c : text) {
        c = static_cast<char>(random());
    }
    return text;
}

struct Span {
    std::int64_t first;
    std::int64_t last;
};

/// The byte ranges that a progress file says are in the data file; none when it cannot be read whole.
std::vector<Span> RecordedSpans(const fs::path& path) {
    const std::string file = fs::exists(path) ? ReadFile(path) : std::string();
    const auto field = [&file](std::size_t offset) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) {
            value = value << 8 | static_cast<std::uint8_t>(file[offset + i]);
        }
        return static_cast<std::int32_t>(value);
    };
    std::vector<Span> spans;
    if (file.size() < 12) {
        return spans;
    }
    const int count = field(8);
    for (int i = 0; i < count && 12 + 20 * (i + 1) <= static_cast<int>(file.size()); ++i) {
        const int start = field(12 + 20 * i + 8);
        const int downloaded = field(12 + 20 * i + 16);
        if (downloaded > 0) {
            spans.push_back({start, start + downloaded - 1});
        }
    }
    return spans;
}

/// The file, slowly, with the ranges asked for.
class SlowRangeServer {
public:
    explicit SlowRangeServer(std::string content)
        : _content(std::move(content)),
          _server([this](ScriptedConnection& connection) { Serve(connection); }) {}

    std::string Url() const { return _server.Url("/package.zip"); }

    std::vector<Span> TakeRanges() {
        const std::lock_guard lock(_lock);
        return std::exchange(_ranges, {});
    }

private:
    void Serve(ScriptedConnection& connection) {
        ReceivedRequest request;
        if (!connection.ReadRequest(request)) {
            return;
        }
        const std::string range = request.headers["range"];
        std::int64_t first = 0;
        std::int64_t last = static_cast<std::int64_t>(_content.size()) - 1;
        if (range.starts_with("bytes=")) {
            first = std::stoll(range.substr(6));
            if (const std::string tail = range.substr(range.find('-') + 1); !tail.empty()) {
                last = std::stoll(tail);
            }
        }
        {
            const std::lock_guard lock(_lock);
            _ranges.push_back({first, last});
        }
        connection.Send("HTTP/1.1 206 Partial\r\nContent-Type: application/zip\r\nContent-Length: " +
                        std::to_string(last - first + 1) + "\r\nContent-Range: bytes " +
                        std::to_string(first) + "-" + std::to_string(last) + "/" +
                        std::to_string(_content.size()) + "\r\n\r\n");
        for (std::int64_t at = first; at <= last; at += SendChunk) {
            const auto size = static_cast<std::size_t>(std::min<std::int64_t>(SendChunk, last - at + 1));
            connection.Send(std::string_view(_content).substr(static_cast<std::size_t>(at), size));
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    }

    std::string _content;
    std::mutex _lock;
    std::vector<Span> _ranges;
    ScriptedServer _server;
};

/// Runs the download of the URL in the environment to its end; the test below starts it in a process of
/// its own and kills it.
class InterruptedDownloadChild : public EngineTest {};

TEST_F(InterruptedDownloadChild, DISABLED_Run) {
    Pack(SystemPackage());
    Spawn<ClientApplication>("System");
    const auto service = New<HttpDownloadService>();
    std::vector<std::string> ends;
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
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> arguments = {self, "--gtest_filter=InterruptedDownloadChild.DISABLED_Run",
                                          "--gtest_also_run_disabled_tests"};
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ);
    return child;
}

bool Overlaps(const Span& a, const Span& b) {
    return a.first <= b.last && b.first <= a.last;
}

using InterruptedDownloads = EngineTest;

TEST_F(InterruptedDownloads, KilledRunsResumeToTheSameFileWithoutRefetchingRecordedBytes) {
    const std::string content = RandomText(FileSize, 11);
    const std::uint32_t crc = Crc32(AsBytes(content));
    SlowRangeServer server(content);
    const fs::path dest = scratch / "package.zip";
    const fs::path progress = scratch / "package.zip.ccfg";
    std::mt19937 random(7);
    std::uniform_int_distribution<int> moment(150, 700);
    std::vector<Span> recorded;
    int killed = 0;
    for (int run = 0; run < Kills && !fs::exists(dest); ++run) {
        const pid_t child = StartChild(server.Url(), dest, crc);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ++killed;
        for (const Span& asked : server.TakeRanges()) {
            for (const Span& done : recorded) {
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
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const Span& asked : server.TakeRanges()) {
        for (const Span& done : recorded) {
            EXPECT_FALSE(Overlaps(asked, done)) << "the last run asked " << asked.first << "-" << asked.last;
        }
    }
    ASSERT_TRUE(fs::exists(dest));
    EXPECT_TRUE(ReadFile(dest) == content);
    EXPECT_FALSE(fs::exists(progress));
}

} // namespace
} // namespace Testing
