/*
 * Checks how LogReportMgr packs logs into zip archives and either posts them to a server or leaves
 * them in a temporary file. The first fixture runs a scripted server that stores a request before
 * it answers, so a test that has seen the answer can inspect the request. The second needs no
 * server: it packs a minimal panel template and follows the busy indicator's show count while the
 * log folder is saved. Results come through callbacks, so the tests log a line, start the work and
 * run frames until the callback has fired.
 */
#include "bundle/zip_archive.h"
#include "client/client_application.h"
#include "core/log/diagnostic.h"
#include "core/services/services.h"
#include "core/system_package.h"
#include "core/utils/files/file_utils.h"
#include "core/utils/logs/log_report_mgr.h"
#include "net/net_test.h"
#include "ui/popups/waiting.h"

#include <mutex>

namespace Testing {
namespace {

using namespace ZqFrame;
using testing::HasSubstr;

/// A server that keeps the requests it gets and answers "stored".
class LogReportTest : public NetTest {
protected:
    LogReportTest() {
        // The system object starts the services, which read the package; the busy indicator is the
        // framework's own.
        Pack(SystemPackage(), {SourceFolder() / "content/base"});
        Spawn<ClientApplication>("System");
    }

    // Returns a copy taken under the lock that the server's handler also uses, so the caller can
    // read it while further requests arrive. Before the first request it gives a
    // default-constructed one.
    ReceivedRequest Received() {
        const std::lock_guard lock(_mutex);
        return _received.empty() ? ReceivedRequest() : _received.back();
    }

    /// The archive inside a multipart body.
    static Engine::Bytes ArchiveIn(const std::string& body) {
        // Cuts from the first zip entry signature to the last boundary line, which drops the part
        // headers before the archive and the closing boundary after it. With the signature at 200
        // and the boundary at 950, 750 bytes remain. A missing signature fails the expectation,
        // and substr then throws std::out_of_range.
        const std::size_t start = body.find("PK\x03\x04");
        const std::size_t end = body.rfind("\r\n--");
        EXPECT_NE(start, std::string::npos);
        return Engine::ToBytes(std::string_view(body).substr(start, end - start));
    }

    std::mutex _mutex;
    std::vector<ReceivedRequest> _received;
    // Declared after the mutex and the list because members are destroyed in reverse order: the
    // server goes first, while what its handler uses still exists.
    ScriptedServer server{[this](ScriptedConnection& connection) {
        ReceivedRequest request;
        // One connection may carry several requests; the loop serves them until no further one can
        // be read.
        while (connection.ReadRequest(request)) {
            {
                // The inner block frees the lock before the response is sent. Storing comes before
                // responding, so a client that holds its answer can rely on the request being in
                // the list.
                const std::lock_guard lock(_mutex);
                _received.push_back(request);
            }
            if (request.path.find("slow") != std::string::npos) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            }
            connection.Respond(200, "stored");
        }
    }};
};

TEST_F(LogReportTest, TheCurrentLogIsPostedAsAZipFilePart) {
    Diagnostic::Log("a line for support", true);
    std::vector<std::string> answers;
    LogReportMgr::instance()->ReportCurrenttLogFileToServer(
        server.Url("/upload"), "crash", false, [&](std::string answer) { answers.push_back(answer); });
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers[0], "stored");

    const ReceivedRequest request = Received();
    EXPECT_EQ(request.method, "POST");
    EXPECT_THAT(request.headers.at("content-type"), HasSubstr("multipart/form-data"));
    EXPECT_THAT(request.body, HasSubstr("name=\"file\""));
    EXPECT_THAT(request.body, HasSubstr("Content-Type: text/plain"));
    // The name must end in an underscore, ten digits and the given label, as in
    // "x_0123456789_crash.zip".
    EXPECT_THAT(request.body, testing::ContainsRegex("filename=\"[^\"]*_[0-9]{10}_crash\\.zip\""));
    const Engine::ZipArchive archive(ArchiveIn(request.body));
    ASSERT_EQ(archive.EntryNames().size(), 1u);
    EXPECT_THAT(Engine::AsText(archive.Read(0)), HasSubstr("a line for support"));
    EXPECT_THAT(ReadFile(Diagnostic::CurrentFilePath()),
                HasSubstr("ReportLogFileToServer url:" + server.Url("/upload")));
}

TEST_F(LogReportTest, TheNewestLogsAreWrittenToTheTemporaryArchiveWhosePathComesBack) {
    // The busy indicator loads its panel through the asset service.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Services::GetAssetService()); }));
    Diagnostic::Log("a line to share", true);
    std::vector<std::string> paths;
    LogReportMgr::instance()->ZipLogFolder([&](std::string path) { paths.push_back(path); });
    ASSERT_TRUE(RunUntil([&] { return !paths.empty(); }));
    EXPECT_EQ(paths, std::vector<std::string>{LogReportMgr::instance()->tempZipFile});
    const Engine::ZipArchive archive(FileUtils::getDataFromFile(paths[0]).value());
    ASSERT_FALSE(archive.EntryNames().empty());
    EXPECT_THAT(Engine::AsText(archive.Read(0)), HasSubstr("a line to share"));
    // The callback fires before the saving has fully ended, so a few frames pass before the
    // indicator is checked.
    RunFrames(2);
    EXPECT_FALSE(Waiting::HasWaiting()) << "the busy indicator goes with the archive's end";
}

TEST_F(LogReportTest, TheVersionComesBackOnlyAfterASuccessfulPost) {
    Diagnostic::Log("a line", true);
    const auto manager = LogReportMgr::instance();
    std::vector<int> versions;
    // The test has set no postUrl yet, so this post fails: the failure is logged and the callback
    // stays silent.
    manager->ReportLogFileToServer(7, "1001", "abc", [&](int version) { versions.push_back(version); });
    ASSERT_TRUE(RunUntil(
        [&] { return FrameworkLog().find("ReportLogFileToServer fail url:") != std::string::npos; }));
    EXPECT_TRUE(versions.empty());
    // The version is kept even though the post failed; the next report depends on that.
    EXPECT_EQ(manager->iLogReportVersion, 7);
    EXPECT_THAT(FrameworkLog(), HasSubstr("_pelindra_error_1001_abc.zip"));

    manager->postUrl = server.Url("/newest");
    // No version is passed here. The 7 that comes back is the one remembered from the failed
    // report.
    manager->ReportCurNewestLogFileToServer("1001", "abc", [&](int version) { versions.push_back(version); });
    ASSERT_TRUE(RunUntil([&] { return !versions.empty(); }));
    EXPECT_EQ(versions[0], 7);
    EXPECT_EQ(Received().path, "/newest");
    // The manager is reached through instance(), so the address of this test's server must not
    // stay behind in it.
    manager->postUrl.clear();

    std::vector<std::string> answers;
    // Nothing is expected to listen on this port, so the connection fails. This callback takes
    // text and is told of the failure, whereas the version callbacks above hear only of success.
    manager->ReportCurrenttLogFileToServer("http://127.0.0.1:1/upload", "crash", false,
                                           [&](std::string answer) { answers.push_back(answer); });
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    EXPECT_THAT(answers[0], testing::StartsWith("error:"));
}

/// The system object with the busy indicator's template, which the saving of the log folder shows.
class LogFolderTest : public EngineTest {
protected:
    LogFolderTest() {
        // A bare panel with one RectTransform is enough for the indicator to be shown and counted.
        Pack(SystemPackage({{"bundles/prefab/common/loading_p.vexpak/loading_p.template",
                             R"({"name": "loading_p", "components": {"RectTransform": {}}})"}}));
        const Engine::Ref<SystemManager> system = Spawn<ClientApplication>("System")->getSystemManager();
        // Waits here so that the tests start with the system object initialized. The check is
        // non-fatal because GoogleTest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(RunUntil([&] { return system->initialized(); }));
    }
};

TEST_F(LogFolderTest, TheNewestLogsAreSavedAsOneArchiveWhileTheIndicatorShows) {
    Diagnostic::Log("a line to share", true);
    const auto manager = LogReportMgr::instance();
    std::string saved;
    int shownWhileSaving = 0;
    manager->ZipLogFolder([&](std::string path) {
        saved = path;
        // The count is read inside the callback, since the indicator is already gone by the time
        // RunUntil returns.
        shownWhileSaving = Waiting::ShowCount();
    });
    ASSERT_TRUE(RunUntil([&] { return !saved.empty(); }));
    EXPECT_EQ(saved, manager->tempZipFile);
    EXPECT_EQ(shownWhileSaving, 1);
    EXPECT_EQ(Waiting::ShowCount(), 0);
    const Engine::ZipArchive archive(Engine::ToBytes(ReadFile(saved)));
    ASSERT_FALSE(archive.EntryNames().empty());
    // The archive may hold several log files, so their texts are joined and the line may be in any
    // of them.
    std::string text;
    for (std::size_t entry = 0; entry < archive.EntryNames().size(); ++entry) {
        text += Engine::AsText(archive.Read(entry));
    }
    EXPECT_THAT(text, HasSubstr("a line to share"));
}

TEST_F(LogFolderTest, AFailingSavedActionStillTakesTheIndicatorAway) {
    bool called = false;
    LogReportMgr::instance()->ZipLogFolder([&](std::string) {
        // Set before the throw; otherwise the wait below would never see that the callback ran.
        called = true;
        throw Engine::InvalidOperationError("no share sheet");
    });
    ASSERT_TRUE(RunUntil([&] { return called; }));
    RunFrames();
    EXPECT_EQ(Waiting::ShowCount(), 0);
    // The exception does not get lost: it turns up among the reported errors, possibly beside
    // others.
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("no share sheet")));
}

} // namespace
} // namespace Testing
