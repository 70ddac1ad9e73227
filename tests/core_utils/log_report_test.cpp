#include "bundle/zip_archive.h"
#include "client/client_application.h"
#include "core/log/diagnostic.h"
#include "core/utils/files/file_utils.h"
#include "core/utils/logs/aliyun_oss_sdk.h"
#include "core/utils/logs/log_report_mgr.h"
#include "net/net_test.h"

#include <mutex>

namespace Testing {
namespace {

using namespace ZqFrame;
using testing::HasSubstr;

/// A server that keeps the requests it gets and answers "stored".
class LogReportTest : public NetTest {
protected:
    LogReportTest() { Spawn<ClientApplication>("System"); }

    ReceivedRequest Received() {
        const std::lock_guard lock(_mutex);
        return _received.empty() ? ReceivedRequest() : _received.back();
    }

    /// The archive inside a multipart body.
    static Engine::Bytes ArchiveIn(const std::string& body) {
        const std::size_t start = body.find("PK\x03\x04");
        const std::size_t end = body.rfind("\r\n--");
        EXPECT_NE(start, std::string::npos);
        return Engine::ToBytes(std::string_view(body).substr(start, end - start));
    }

    std::mutex _mutex;
    std::vector<ReceivedRequest> _received;
    ScriptedServer server{[this](ScriptedConnection& connection) {
        ReceivedRequest request;
        while (connection.ReadRequest(request)) {
            {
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
    EXPECT_THAT(request.body, testing::ContainsRegex("filename=\"[^\"]*_[0-9]{10}_crash\\.zip\""));
    const Engine::ZipArchive archive(ArchiveIn(request.body));
    ASSERT_EQ(archive.EntryNames().size(), 1u);
    EXPECT_THAT(Engine::AsText(archive.Read(0)), HasSubstr("a line for support"));
    EXPECT_THAT(ReadFile(Diagnostic::CurrentFilePath()),
                HasSubstr("ReportLogFileToServer url:" + server.Url("/upload")));
}

TEST_F(LogReportTest, TheVersionComesBackOnlyAfterASuccessfulPost) {
    Diagnostic::Log("a line", true);
    const auto manager = LogReportMgr::instance();
    std::vector<int> versions;
    manager->ReportLogFileToServer(7, "1001", "abc", [&](int version) { versions.push_back(version); });
    ASSERT_TRUE(RunUntil(
        [&] { return FrameworkLog().find("ReportLogFileToServer fail url:") != std::string::npos; }));
    EXPECT_TRUE(versions.empty());
    EXPECT_EQ(manager->iLogReportVersion, 7);
    EXPECT_THAT(FrameworkLog(), HasSubstr("_pelindra_error_1001_abc.zip"));

    manager->postUrl = server.Url("/newest");
    manager->ReportCurNewestLogFileToServer("1001", "abc", [&](int version) { versions.push_back(version); });
    ASSERT_TRUE(RunUntil([&] { return !versions.empty(); }));
    EXPECT_EQ(versions[0], 7);
    EXPECT_EQ(Received().path, "/newest");
    manager->postUrl.clear();

    std::vector<std::string> answers;
    manager->ReportCurrenttLogFileToServer("http://127.0.0.1:1/upload", "crash", false,
                                           [&](std::string answer) { answers.push_back(answer); });
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    EXPECT_THAT(answers[0], testing::StartsWith("error:"));
}

TEST_F(LogReportTest, AnUploadParameterThatIsWrongIsReportedWithoutItsSecret) {
    const std::string local = (scratch / "logs.zip").string();
    const std::pair<std::string, std::string> cases[] = {
        {"", "Aliyun oss upload file: param is empty"},
        {"a|b|secret|d|" + local, "Aliyun oss upload file: param is error: "},
        {"a|b||d|" + local + "|f", "Aliyun oss upload file: accessKeySecret is empty"},
        {"a|b|secret|d|" + local + "|", "Aliyun oss upload file: objectName is empty"},
        {"a|b|secret|d|" + local + "|f", "Aliyun oss upload file: localpath not exist"},
    };
    for (const auto& [param, expected] : cases) {
        messages.clear();
        AliyunOssSDK::UploadLogFile(param);
        EXPECT_THAT(messages, testing::ElementsAre(expected)) << param;
    }
    RunFrames(5);
    EXPECT_EQ(server.ConnectionCount(), 0);
}

TEST_F(LogReportTest, AnUploadPutsTheSignedFileAndThenDeletesIt) {
    const std::string local = (scratch / "day 1.zip").string();
    WriteFile(local, "archive bytes");
    AliyunOssSDK::UploadLogFile("http://127.0.0.1:" + std::to_string(server.Port()) +
                                "|key-id|key-secret|logs|" + local + "|2024/day 1.zip");
    ASSERT_TRUE(RunUntil([&] { return !FileUtils::Exists(local); }));

    const ReceivedRequest request = Received();
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.path, "/logs/2024/day%201.zip");
    EXPECT_EQ(request.body, "archive bytes");
    const std::string date = request.headers.at("date");
    EXPECT_THAT(date, testing::EndsWith(" GMT"));
    WriteFile(scratch / "signed", "PUT\n\napplication/octet-stream\n" + date + "\n/logs/2024/day 1.zip");
    const CommandResult signature = RunCommand("openssl dgst -sha1 -hmac key-secret -binary '" +
                                               (scratch / "signed").string() + "' | base64");
    ASSERT_EQ(signature.exitCode, 0) << signature.output;
    EXPECT_EQ(request.headers.at("authorization") + "\n", "OSS key-id:" + signature.output);
}

TEST_F(LogReportTest, ASecondUploadAbandonsTheFirstAndItsFileStays) {
    const std::string endpoint = "http://127.0.0.1:" + std::to_string(server.Port());
    const std::string slow = (scratch / "slow.zip").string();
    const std::string fast = (scratch / "fast.zip").string();
    WriteFile(slow, "first");
    WriteFile(fast, "second");
    AliyunOssSDK::UploadLogFile(endpoint + "|id|secret|logs|" + slow + "|slow.zip");
    RunFrames(2);
    AliyunOssSDK::UploadLogFile(endpoint + "|other-id|other-secret|logs|" + fast + "|fast.zip");
    ASSERT_TRUE(RunUntil([&] { return !FileUtils::Exists(fast); }));
    RunFrames(60);
    EXPECT_TRUE(FileUtils::Exists(slow));
    EXPECT_EQ(Received().path, "/logs/fast.zip");
    EXPECT_THAT(Received().headers.at("authorization"), testing::StartsWith("OSS other-id:"))
        << "each upload is signed with the keys of its own call";
}

} // namespace
} // namespace Testing
