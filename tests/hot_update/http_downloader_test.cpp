/*
 * Downloads single fragments into a data file and checks which bytes were written, how many were
 * counted and what the listener was told. The data file starts as zeros at its full length, so a
 * write outside the fragment's range shows up. Fragments are taken from the table by index and not
 * through its hand-out, which lets a test choose the range and how much of it is already done. A
 * local nginx gives the regular answers, and scripted servers give those that a regular server
 * would not.
 */
#include "core/log/diagnostic.h"
#include "hot_update/update_fixtures.h"
#include "net/download/http_downloader.h"
#include "net/local_servers.h"
#include "support/engine_test.h"

#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Keeps login pages apart from the other failures. Download errors are stored with their two
// counts in front, as in "0/0 Server error, please try again!".
struct RecordingListener : ExceptionListener {
    void notifyMemoryFull(int, int, const std::string& des, std::int64_t) override { errors.push_back(des); }
    void notifyWebAuth(const std::string& message) override { webAuth.push_back(message); }
    void notifyDownloadError(int downloaded, int total, const std::string& message) override {
        errors.push_back(std::to_string(downloaded) + "/" + std::to_string(total) + " " + message);
    }

    std::vector<std::string> webAuth;
    std::vector<std::string> errors;
};

constexpr int FileSize = 300'000;
constexpr int FragmentSize = 100'000;

class RangedDownloads : public EngineTest {
protected:
    RangedDownloads() : source(RandomText(FileSize, 9)) {
        WriteFile(nginx.Root() / "file.bin", source);
        WriteFile(dataPath, std::string(FileSize, '\0'));
    }

    /// Downloads the fragment into the data file.
    bool Fetch(const std::string& url, int index, int alreadyDownloaded = 0) {
        fragment = table->getFlagmentAt(index);
        // Adds to what the fragment already holds, so a second call for the same index continues
        // from the earlier count. With 30,000 for fragment 1 the download begins at byte 130,000.
        fragment->addDownloadCount(alreadyDownloaded);
        // The downloader is new on each call; what carries over between attempts is in the
        // fragment, the table and the data file.
        return HttpDownloader().startDownloadFile(url, dataPath.string(), fragment, table, &listener);
    }

    std::string Data() const { return ReadFile(dataPath); }

    static std::string LogText() {
        const std::string path = Diagnostic::CurrentFilePath();
        return std::filesystem::exists(path) ? ReadFile(path) : std::string();
    }

    NginxServer nginx;
    std::string source;
    std::filesystem::path dataPath = scratch / "file.bin.ctmp";
    // Three fragments of equal size, starting at 0, 100,000 and 200,000.
    Ref<FlagmentManager> table = New<FlagmentManager>(FileSize, FragmentSize);
    Ref<DownFlagment> fragment;
    RecordingListener listener;
};

TEST_F(RangedDownloads, AFragmentResumesWhereItStoppedAndFillsOnlyItsRange) {
    EXPECT_EQ(HttpDownloader::getTotalSizeInNetStream(nginx.HttpUrl("/file.bin"), &listener), FileSize);
    ASSERT_TRUE(Fetch(nginx.HttpUrl("/file.bin"), 1, 30'000));
    EXPECT_EQ(fragment->getDownloadCount(), FragmentSize);
    const std::string data = Data();
    // The 70,000 bytes still missing from the fragment, which ends at 199,999.
    EXPECT_EQ(data.substr(130'000, 70'000), source.substr(130'000, 70'000));
    // Includes 100,000 to 129,999, which were only counted as done and must not be fetched or
    // written.
    EXPECT_EQ(data.substr(0, 130'000), std::string(130'000, '\0'));
    EXPECT_EQ(data.substr(200'000), std::string(100'000, '\0'));
    // A redirect is followed with the same range.
    ASSERT_TRUE(Fetch(nginx.HttpUrl("/redirect/file.bin"), 2));
    EXPECT_EQ(Data().substr(200'000), source.substr(200'000));
    EXPECT_TRUE(listener.errors.empty());
}

TEST_F(RangedDownloads, AServerThatIgnoresTheRangeStillFillsTheFragmentsBytes) {
    ScriptedServer server([this](ScriptedConnection& connection) {
        ReceivedRequest request;
        if (connection.ReadRequest(request)) {
            // The body starts at byte 0 of the file whatever was asked, so the downloader has to
            // pass over the first 100,005 bytes and stop at the fragment's end.
            connection.Respond(200, source, {{"Content-Type", "application/octet-stream"}});
        }
    });
    ASSERT_TRUE(Fetch(server.Url("/file.bin"), 1, 5));
    EXPECT_EQ(Data().substr(100'005, 99'995), source.substr(100'005, 99'995));
    EXPECT_EQ(Data().substr(0, 100'005), std::string(100'005, '\0'));
}

TEST_F(RangedDownloads, ARangeFromElsewhereOrACutBodyFailsTheAttempt) {
    ScriptedServer wrongRange([this](ScriptedConnection& connection) {
        ReceivedRequest request;
        if (connection.ReadRequest(request)) {
            // The header names a range from 0 while fragment 1 begins at 100,000. Written at the
            // fragment's place, these bytes would damage the file, so nothing may be stored or
            // counted.
            connection.Respond(
                206, source.substr(0, FragmentSize),
                {{"Content-Range", "bytes 0-99999/300000"}, {"Content-Type", "application/zip"}});
        }
    });
    EXPECT_FALSE(Fetch(wrongRange.Url("/file.bin"), 1));
    EXPECT_EQ(fragment->getDownloadCount(), 0);
    EXPECT_EQ(Data(), std::string(FileSize, '\0'));

    ScriptedServer cut([this](ScriptedConnection& connection) {
        ReceivedRequest request;
        if (connection.ReadRequest(request)) {
            // Promises 100,000 bytes and breaks off after 40,000. A further attempt would ask from
            // 40,000 on and get a header that still says 0, so the count does not grow.
            connection.Send("HTTP/1.1 206 Partial\r\nContent-Length: 100000\r\nContent-Range: bytes "
                            "0-99999/300000\r\n\r\n" +
                            source.substr(0, 40'000));
            connection.Cut();
        }
    });
    EXPECT_FALSE(Fetch(cut.Url("/file.bin"), 0));
    // What came before the cut is kept and counted.
    EXPECT_EQ(fragment->getDownloadCount(), 40'000);
    EXPECT_EQ(Data().substr(0, 40'000), source.substr(0, 40'000));
    EXPECT_THAT(LogText(), HasSubstr("[ERROR]HttpDownloader url=" + cut.Url("/file.bin")));
}

TEST_F(RangedDownloads, ALoginPageIsReportedOnceWithItsCookiesMasked) {
    ScriptedServer portal([](ScriptedConnection& connection) {
        ReceivedRequest request;
        if (connection.ReadRequest(request)) {
            connection.Respond(200, "<html>log in</html>",
                               {{"Content-Type", "text/html"}, {"Set-Cookie", "session=secret-value"}});
        }
    });
    EXPECT_FALSE(Fetch(portal.Url("/file.bin"), 0));
    // A login page ends the fetch at the first reply, unlike the bad statuses below, which are
    // tried again.
    EXPECT_EQ(portal.ConnectionCount(), 1);
    ASSERT_EQ(listener.webAuth.size(), 1U);
    EXPECT_THAT(listener.webAuth[0], HasSubstr("requires your login authentication"));
    EXPECT_THAT(LogText(), HasSubstr("The network is abnormal. The authentication page may appear."));
    EXPECT_THAT(LogText(), Not(HasSubstr("secret-value")));
}

TEST_F(RangedDownloads, BadStatusesAreRetriedThreeTimesAndRedirectsAreBounded) {
    const std::vector<std::pair<int, std::string>> cases = {
        {404, "0/0 Network request exception, please try again!"},
        {503, "0/0 Server error, please try again!"},
        {302, "0/0 Network exception, please try again!"},
    };
    for (const auto& [status, message] : cases) {
        SCOPED_TRACE(status);
        listener.errors.clear();
        ScriptedServer server([status](ScriptedConnection& connection) {
            ReceivedRequest request;
            if (connection.ReadRequest(request)) {
                // The target leads back to the same server, which redirects again without end. The
                // other statuses carry the header too, and there it must have no effect.
                connection.Respond(status, "", {{"Location", "/again"}});
            }
        });
        EXPECT_FALSE(Fetch(server.Url("/file.bin"), 0));
        // One message for the whole fetch, however many attempts it took.
        EXPECT_THAT(listener.errors, ElementsAre(message));
        // A bad status costs the first attempt and three more, so 4 connections. A chain of
        // redirects is followed up to its bound and not started afresh.
        EXPECT_EQ(server.ConnectionCount(), status == 302 ? HttpDownloader::MaxRedirects + 1 : 4);
    }
    listener.errors.clear();
    EXPECT_FALSE(Fetch(nginx.HttpUrl("/to-ftp"), 0));
    EXPECT_THAT(listener.errors, ElementsAre("0/0 Network exception, please try again!"));
}

TEST_F(RangedDownloads, AStoppedDownloadWritesNothingMore) {
    // 300,000 bytes in blocks of 16,384 make 19 blocks, and the pauses between them leave time to
    // close the table in the middle.
    RangeServer slow(source, 16 * 1024, std::chrono::milliseconds(20));
    // One fragment of the whole file, read in several blocks.
    table = New<FlagmentManager>(FileSize, FileSize);
    fragment = table->getFlagmentAt(0);
    std::atomic<bool> result = false;
    std::thread worker([&] {
        result =
            HttpDownloader().startDownloadFile(slow.Url(), dataPath.string(), fragment, table, &listener);
    });
    // Waits for the first counted bytes, so that the stop falls inside the transfer and not before
    // it.
    while (fragment->getDownloadCount() == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    table->close();
    worker.join();
    // Being stopped by a closed table is not a failure, so the result is true although the file is
    // incomplete.
    EXPECT_TRUE(result);
    // Read after the join, when the count can no longer change.
    const int stoppedAt = fragment->getDownloadCount();
    EXPECT_LT(stoppedAt, FileSize);
    EXPECT_EQ(Data().substr(0, stoppedAt), source.substr(0, stoppedAt));
    // Zeros from the count onward show that no byte was written without being counted.
    EXPECT_EQ(Data().substr(stoppedAt), std::string(FileSize - stoppedAt, '\0'));

    // The table is still closed: the fetch succeeds at once and adds nothing to the fragment.
    EXPECT_TRUE(Fetch(nginx.HttpUrl("/file.bin"), 0));
    EXPECT_EQ(fragment->getDownloadCount(), stoppedAt);
    // A refused connection is still a failure, even with the table closed.
    EXPECT_FALSE(Fetch("http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/file.bin", 0));
}

TEST_F(RangedDownloads, TheTotalSizeIsReadFromTheContentRange) {
    // A total is read only from a complete header. An unknown total, a missing range, a missing
    // slash and a total that is not a number each give -1.
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"bytes 0-99/300", 300}, {"bytes 0-99/*", -1}, {"", -1}, {"/5", -1}, {"300", -1},
        {"bytes 0-1/x9", -1},
    };
    for (const auto& [range, size] : cases) {
        EXPECT_EQ(HttpDownloader::getTotalSizeInRange(range), size) << range;
    }
    EXPECT_THAT(LogText(), HasSubstr("[ERROR]getTotalSizeInRange:bytes 0-99/* at:"));
}

} // namespace
} // namespace Testing
