/*
 * Runs the update download, the plain HTTP request and the image loader against servers that
 * misbehave, and the download also against a full disk and a locked folder. The fixture starts the
 * client and the server and counts the threads before a load begins. Callbacks then append
 * whatever a load reports to its outcome while RunUntil waits, so both a missing answer and a
 * second one can be seen. The checks afterwards compare the files on disk with the reported result
 * and wait for connections and threads to fall back to their starting level. The two disk tests
 * change limits or rights of the process through objects that put them back when destroyed.
 */
#include "client/client_application.h"
#include "core/log/diagnostic.h"
#include "core/system_package.h"
#include "hot_update/update_fixtures.h"
#include "net/download/http_download_service.h"
#include "net/hostile_server.h"
#include "net/http/http_request_service.h"
#include "net/images/image_downloader.h"
#include "platform_bridge/native/native.h"
#include "render/texture_2d.h"
#include "runtime/main_thread.h"
#include "support/engine_test.h"

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using Case = HostileServer::Case;
using testing::ElementsAre;
using testing::HasSubstr;
namespace fs = std::filesystem;

constexpr int PackageSize = 300'000;
// Differs from the served package, so the content at the destination tells whether an install took
// place.
constexpr const char* OldPackage = "the old package";

/// The threads of this process but for the file readers' pool, which stays between loads.
int ThreadCount() {
    // Lets queued work finish and then stops the pool, so that its threads are not counted. A call
    // to this function therefore changes the process and is not a mere query.
    Jobs::WaitUntilIdle();
    Jobs::Stop();
    // The folder has one entry for each thread, the main thread included.
    return static_cast<int>(
        std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

/// The names of this process's threads, for a message.
std::string ThreadNames() {
    std::string names;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
        std::string name;
        std::string waiting;
        // A thread may end between the listing and this read. The stream then fails to open and
        // the name stays empty, with no exception thrown.
        std::getline(std::ifstream(task.path() / "comm"), name);
        std::getline(std::ifstream(task.path() / "wchan"), waiting);
        name += " waiting in " + waiting;
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

/// What one client made of one case.
struct Outcome {
    // A list and not a single value, so that a load which answers twice is caught.
    std::vector<std::string> answers;
    bool isRight = false;

    std::string Text() const {
        std::string text;
        for (const std::string& answer : answers) {
            text += (text.empty() ? "" : " + ") + answer;
        }
        return text.empty() ? "(nothing)" : text;
    }
};

/// A download of the package over an old one, as the hot update runs it.
struct Download {
    Ref<HttpDownloadService> service = New<HttpDownloadService>();
    fs::path dest;
    // The callbacks keep a reference to this member, so a Download must stay at its address for as
    // long as its service can still answer.
    Outcome outcome;
};

// Serves the same random text as two zip names and a small generated picture, and offers one
// starter for each kind of load.
class HostileNetworkThreads : public EngineTest {
protected:
    HostileNetworkThreads()
        : package(RandomText(PackageSize, 11)),
          picture([] {
              const Bytes png = New<Texture2D>(4, 4)->EncodeToPNG();
              return std::string(png.begin(), png.end());
          }()),
          server({{"package.zip", package}, {"plain.zip", package}, {"face.png", picture}}) {
        Pack(SystemPackage());
        Spawn<ClientApplication>("System");
        // Reports 2^40 free bytes, so that a lack of space is not what ends a download. The
        // setting outlives the fixture unless the destructor clears it.
        Native::SetReportedAvailableSize(std::int64_t{1} << 40);
        fs::create_directories(cache);
        // Taken last, so that the threads of the server and of the client application belong to
        // the baseline.
        baseThreads = ThreadCount();
    }

    ~HostileNetworkThreads() override { Native::SetReportedAvailableSize(std::nullopt); }

    void StartDownload(Download& download, const std::string& url) {
        // The old package is in place before the service starts, so a failed download can be seen
        // to have left it alone.
        WriteFile(download.dest, OldPackage);
        Outcome& outcome = download.outcome;
        // Errors and the final callback feed the same list; a download that reports both counts as
        // two answers.
        download.service->errorCall = [&outcome](const std::string& des) { outcome.answers.push_back(des); };
        download.service->startDownloadService(
            url, download.dest.string(), 0, 4, {}, {},
            [&outcome, &download, this](int, int, const std::string& des) {
                outcome.answers.push_back(des);
                // Compared while the callback runs, so the package must already be at its
                // destination when the end is reported.
                outcome.isRight = ReadFile(download.dest) == package;
            },
            nullptr, 0.1f, Crc32(AsBytes(package)));
    }

    void StartRequest(Outcome& outcome, const std::string& url) {
        host->StartRoutine(HttpRequestService::GetRequestBytes(
            url,
            [&outcome, this](Bytes bytes) {
                outcome.isRight = AsText(bytes) == package;
                // "wrong bytes" has no "error: " prefix, so the test's later check fails for a
                // body that was handed over damaged.
                outcome.answers.push_back(outcome.isRight ? "the file" : "wrong bytes");
            },
            1, [&outcome](std::string error) { outcome.answers.push_back("error: " + error); }, 12));
    }

    void StartImage(Outcome& outcome, const std::string& url) {
        images->LoadFromCacheOrDownload(
            url, false,
            ImageLoadCallback(
                [&outcome](std::string, Ref<EngineObject> obj, std::optional<std::string> error) {
                    const Ref<Texture2D> texture = obj.As<Texture2D>();
                    // A texture that arrives together with an error does not count as right.
                    outcome.isRight = texture && texture->Width() == 4 && !error;
                    outcome.answers.push_back(texture ? std::to_string(texture->Width()) + "x" +
                                                            std::to_string(texture->Height()) + " picture"
                                                      : "error: " + error.value_or(""));
                }),
            false);
    }

    /// The first bytes that the answers of a case started at: none may go back, since what was written
    /// stays counted.
    std::string Starts(Case way, std::string_view file) {
        std::string text;
        for (const HostileServer::Answer& answer : server.Answers(way, file)) {
            text += (text.empty() ? "" : ",") + std::to_string(answer.first);
        }
        return text;
    }

    bool StartsNeverGoBack(Case way, std::string_view file) {
        const std::vector<HostileServer::Answer> answers = server.Answers(way, file);
        // Equal starts are allowed, as when an attempt brought nothing: 0, 5000, 5000 passes and
        // 5000, 0 does not. An empty list passes too.
        return std::ranges::is_sorted(answers, {}, &HostileServer::Answer::first);
    }

    std::string package;
    std::string picture;
    // Members are built in the order of their declaration, so the package and the picture must
    // stay above the server that is given them.
    HostileServer server;
    fs::path cache = scratch / "images";
    Ref<ScriptBehaviour> host = Spawn<ScriptBehaviour>("Requests");
    // Needs both the cache path and the host, which are therefore declared before it.
    Ref<ImageDownloader> images = New<ImageDownloader>(cache.string() + "/", host, 100, 20);
    int baseThreads = 0;
};

TEST_F(HostileNetworkThreads, EveryLoadEndsWithTheRightFileOrOneErrorAndLeavesNothingBehind) {
    constexpr std::size_t count = HostileServer::AllCases.size();
    // Fixed arrays keep each outcome at one address while the callbacks refer to it; a vector that
    // grew would leave them dangling.
    std::array<Download, count> downloads;
    std::array<Outcome, count> requests;
    std::array<Outcome, count> pictures;
    for (std::size_t index = 0; index < count; ++index) {
        const Case way = HostileServer::AllCases[index];
        // A folder for each case keeps downloads that run at the same time out of each other's
        // files.
        downloads[index].dest = scratch / "data" / std::string(HostileServer::NameOf(way)) / "package.zip";
        StartDownload(downloads[index], server.Url(way, "package.zip"));
        // The same bytes under another name, so that the answers listed for package.zip are those
        // given to the download alone.
        StartRequest(requests[index], server.Url(way, "plain.zip"));
        StartImage(pictures[index], server.Url(way, "face.png"));
    }
    const auto allAnswered = [&] {
        for (std::size_t index = 0; index < count; ++index) {
            if (downloads[index].outcome.answers.empty() || requests[index].answers.empty() ||
                pictures[index].answers.empty()) {
                return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(RunUntil(allAnswered, 120));
    // Time for a second answer, which would be a fault.
    const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Waits inside RunUntil and not in a plain sleep, so that a late callback which depends on the
    // running engine still has a chance to arrive.
    ASSERT_TRUE(RunUntil([&] { return std::chrono::steady_clock::now() > settled; }));

    std::ostringstream table;
    table << std::left << std::setw(14) << "case" << std::setw(58) << "server" << "client: what it did\n";
    for (std::size_t index = 0; index < count; ++index) {
        const Case way = HostileServer::AllCases[index];
        const Download& download = downloads[index];
        // The first two columns take 14 + 58 = 72 characters, the width of the blank field that
        // lines up the request and image rows.
        table << std::setw(14) << HostileServer::NameOf(way) << std::setw(58)
              << HostileServer::WhatItDoes(way) << "download: " << download.outcome.Text() << " (ranges from "
              << Starts(way, "package.zip") << ")\n"
              << std::setw(72) << "" << "request:  " << requests[index].Text() << "\n"
              << std::setw(72) << "" << "image:    " << pictures[index].Text() << "\n";
        SCOPED_TRACE(std::string(HostileServer::NameOf(way)));
        for (const Outcome& outcome : {download.outcome, requests[index], pictures[index]}) {
            EXPECT_EQ(outcome.answers.size(), 1u) << outcome.Text();
        }
        // Just two contents are allowed, the whole new package or the whole old one; a partial
        // file fails in either case.
        EXPECT_EQ(ReadFile(download.dest), download.outcome.isRight ? package : OldPackage);
        EXPECT_TRUE(StartsNeverGoBack(way, "package.zip")) << Starts(way, "package.zip");
        // Reading the first answer is valid because the wait above has already required one from
        // each load.
        EXPECT_TRUE(requests[index].isRight || requests[index].answers[0].starts_with("error: "))
            << requests[index].Text();
        // A broken picture left in the cache could be taken from disk by a later load, so the file
        // may exist only after a good result.
        const bool isCached = fs::exists(images->GetLocalPath(server.Url(way, "face.png"), ""));
        EXPECT_EQ(isCached, pictures[index].isRight) << "only a good picture is kept";
    }
    std::cout << table.str();

    for (Download& download : downloads) {
        download.service->close();
    }
    // Connections and threads wind down some time after the close, so both are given ten seconds.
    EXPECT_TRUE(RunUntil([&] { return server.OpenConnections() == 0; }, 10)) << "a transfer was left open";
    EXPECT_TRUE(RunUntil([&] { return ThreadCount() <= baseThreads; }, 10))
        << ThreadNames() << "; " << baseThreads << " threads before";
    EXPECT_EQ(HttpRequestService::InFlightCount(), 0);
    TakeErrors();
}

/// Lowers the size that this process may write a file to while it lives; a write past it fails, as on a full
/// disk, instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default this signal ends the process. Once it is ignored, a write past the limit
        // fails with EFBIG.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_before);
        // Lowers just the soft limit. The hard one stays as it was, because a process without
        // privileges could not raise it again afterwards.
        const rlimit lowered{.rlim_cur = bytes, .rlim_max = _before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // A copy would put the old limit back when it died, while the first object still relied on the
    // lowered one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &_before); }

private:
    rlimit _before{};
};

/// Takes from the calling thread, and the threads it starts, the rights by which root writes into any
/// folder, so that a folder's mode holds for it too.
class WithoutRootsFileRights {
public:
    WithoutRootsFileRights() {
        // This version of the interface passes each set as two 32-bit words, hence the array of
        // two. A pid of 0 means the calling thread.
        syscall(SYS_capget, &_header, _saved.data());
        std::array<__user_cap_data_struct, 2> lowered = _saved;
        for (const int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            // The three rights have numbers below 32 and so lie in the first word. They leave the
            // effective set but stay in the permitted one, which lets the destructor take them
            // back.
            lowered[0].effective &= ~(1u << right);
        }
        syscall(SYS_capset, &_header, lowered.data());
    }
    WithoutRootsFileRights(const WithoutRootsFileRights&) = delete;
    WithoutRootsFileRights& operator=(const WithoutRootsFileRights&) = delete;
    // Acts on the calling thread alone, so the object must be destroyed on the thread that made
    // it. Threads started in between keep the lowered rights.
    ~WithoutRootsFileRights() { syscall(SYS_capset, &_header, _saved.data()); }

private:
    __user_cap_header_struct _header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
    std::array<__user_cap_data_struct, 2> _saved{};
};

TEST_F(HostileNetworkThreads, AFullDiskDuringADownloadIsReportedAndInstallsNothing) {
    const std::string content = RandomText(3 * 1'048'576, 12);
    // Slow enough that the disk fills while the fragments are on their way.
    RangeServer slow(content, 65'536, std::chrono::milliseconds(20));
    // Counted again here because the slow server adds threads that the fixture's baseline does not
    // know.
    const int threadsBefore = ThreadCount();
    Download download;
    download.dest = scratch / "data" / "package.zip";
    WriteFile(download.dest, OldPackage);
    std::optional<FileSizeLimit> full;
    download.service->errorCall = [&](const std::string& des) { download.outcome.answers.push_back(des); };
    // The first callback sets the limit once the download is under way. It applies to each file by
    // itself: 1,048,576 bytes is a third of the content, so writes beyond that offset fail.
    download.service->startDownloadService(
        slow.Url(), download.dest.string(), 0, 4,
        [&](int, int, const std::string&) { full.emplace(1'048'576); }, {},
        [&](int, int, const std::string& des) { download.outcome.answers.push_back(des); }, nullptr, 0.1f,
        Crc32(AsBytes(content)));
    ASSERT_TRUE(RunUntil([&] { return !download.outcome.answers.empty(); }, 60));
    // Leaves room for a second answer, which the exact match below would reject.
    RunFrames(20);
    // Lifted before the checks, since the limit holds for every file that this process writes, the
    // log included.
    full.reset();
    std::cout << "full disk: " << download.outcome.Text() << "\n";
    // A fragment that cannot be written fails as any other attempt does; the log keeps the reason.
    EXPECT_THAT(download.outcome.answers, ElementsAre("Network exception, please try again!"));
    EXPECT_EQ(ReadFile(download.dest), OldPackage);
    download.service->close();
    EXPECT_TRUE(RunUntil([&] { return ThreadCount() <= threadsBefore; }, 10)) << ThreadNames();
    TakeErrors();
    EXPECT_THAT(ReadFile(Diagnostic::CurrentFilePath()),
                HasSubstr("Could not write the file (File too large)"));
}

TEST_F(HostileNetworkThreads, AnUnwritableDataFolderIsReportedAndKeepsTheOldFile) {
    RangeServer good(package);
    Download download;
    download.dest = scratch / "locked" / "package.zip";
    WriteFile(download.dest, OldPackage);
    // Read and search rights still let the old file be opened, but no new file can be created
    // beside it. This must follow the write of the old package, which needs the folder open.
    fs::permissions(download.dest.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        // Lowered before the service starts, so that the threads it starts from here inherit the
        // lowered rights. Without this, a run as root would ignore the folder's mode and the
        // download would succeed.
        const WithoutRootsFileRights asAUser;
        download.service->errorCall = [&](const std::string& des) {
            download.outcome.answers.push_back(des);
        };
        download.service->startDownloadService(
            good.Url(), download.dest.string(), 0, 4, {}, {},
            [&](int, int, const std::string& des) { download.outcome.answers.push_back(des); }, nullptr, 0.1f,
            Crc32(AsBytes(package)));
        ASSERT_TRUE(RunUntil([&] { return !download.outcome.answers.empty(); }, 30));
        RunFrames(20);
    }
    // Without the write right an ordinary user could not remove the folder's content when the
    // scratch folder is cleared.
    fs::permissions(download.dest.parent_path(), fs::perms::owner_all);
    std::cout << "unwritable data folder: " << download.outcome.Text() << "\n";
    // No data file means no fragment table, which the user is told as a bad answer of the network.
    EXPECT_THAT(download.outcome.answers,
                ElementsAre("The network response is abnormal. Please check the network and try again."));
    EXPECT_EQ(ReadFile(download.dest), OldPackage);
    // The data file is the one that could not be created, so no trace of the attempt may remain.
    EXPECT_FALSE(fs::exists(download.dest.string() + ".ctmp"));
    download.service->close();
    TakeErrors();
    EXPECT_THAT(ReadFile(Diagnostic::CurrentFilePath()),
                HasSubstr("Could not open the file (Permission denied)"));
}

} // namespace
} // namespace Testing
