#include "net/local_servers.h"
#include "net/upload/aliyun_oss_sdk.h"
#include "scene/frame_loop.h"
#include "support/child_body.h"
#include "support/engine_test.h"
#include "web/object_store_client.h"

#include <cstdlib>

namespace Testing {
namespace {

using namespace Engine;
using testing::Contains;
using testing::HasSubstr;

using ObjectStoreTest = EngineTest;

/// Answers every put with 200 and remembers it.
struct StoreServer {
    StoreServer()
        : server([this](ScriptedConnection& connection) {
              ReceivedRequest request;
              while (connection.ReadRequest(request)) {
                  {
                      const std::lock_guard lock(mutex);
                      received.push_back(request);
                  }
                  connection.Respond(200, "");
              }
          }) {}

    std::vector<ReceivedRequest> Received() {
        const std::lock_guard lock(mutex);
        return received;
    }

    std::mutex mutex;
    std::vector<ReceivedRequest> received;
    ScriptedServer server;
};

TEST_F(ObjectStoreTest, TheUploadIsASignedPutWithTheKeysOfItsOwnCall) {
    StoreServer first;
    StoreServer second;
    WriteFile(scratch / "logs1.zip", "first archive");
    WriteFile(scratch / "logs2.zip", "second archive");

    ZqFrame::AliyunOssSDK::UploadLogFile(first.server.Url("") + "|id-one|secret-one|logs|" +
                                         (scratch / "logs1.zip").string() + "|day/one.zip");
    ZqFrame::AliyunOssSDK::WaitForUpload();
    ZqFrame::AliyunOssSDK::UploadLogFile(second.server.Url("") + "|id-two|secret-two|logs|" +
                                         (scratch / "logs2.zip").string() + "|day/two.zip");
    ZqFrame::AliyunOssSDK::WaitForUpload();

    const std::vector<ReceivedRequest> one = first.Received();
    const std::vector<ReceivedRequest> two = second.Received();
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 1u) << "The second upload goes to its own endpoint.";
    EXPECT_EQ(one[0].method, "PUT");
    EXPECT_EQ(one[0].path, "/logs/day/one.zip");
    EXPECT_EQ(one[0].body, "first archive");
    const ReceivedRequest& put = two[0];
    EXPECT_EQ(put.body, "second archive");
    const std::string expected =
        ObjectStoreClient::Sign("secret-two", "PUT", put.headers.at("content-md5"),
                                put.headers.at("content-type"), put.headers.at("date"), "/logs/day/two.zip");
    EXPECT_EQ(put.headers.at("authorization"), "ZQ1-HMAC-SHA256 id-two:" + expected);
    EXPECT_EQ(put.headers.at("content-md5"), ObjectStoreClient::Base64(Md5(ToBytes("second archive"))));
    EXPECT_FALSE(std::filesystem::exists(scratch / "logs1.zip"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "logs2.zip"));
}

TEST_F(ObjectStoreTest, ABadParameterStartsNothingAndKeepsTheSecretOutOfTheLog) {
    WriteFile(scratch / "kept.zip", "archive");
    ZqFrame::AliyunOssSDK::UploadLogFile("");
    ZqFrame::AliyunOssSDK::UploadLogFile("http://127.0.0.1:1|id|very-secret|bucket|file");
    ZqFrame::AliyunOssSDK::UploadLogFile("http://127.0.0.1:1|id||bucket|" + (scratch / "kept.zip").string() +
                                         "|o");
    ZqFrame::AliyunOssSDK::UploadLogFile("http://127.0.0.1:1|id|s|bucket|" + (scratch / "none.zip").string() +
                                         "|o");
    ZqFrame::AliyunOssSDK::WaitForUpload();
    EXPECT_THAT(messages, Contains("Aliyun oss upload file: param is empty"));
    EXPECT_THAT(messages, Contains("Aliyun oss upload file: param is error: "));
    EXPECT_THAT(messages, Contains("Aliyun oss upload file: accessKeySecret is empty"));
    EXPECT_THAT(messages, Contains("Aliyun oss upload file: localpath not exist"));
    for (const std::string& message : messages) {
        EXPECT_THAT(message, testing::Not(HasSubstr("very-secret")));
    }
    EXPECT_TRUE(std::filesystem::exists(scratch / "kept.zip"));
}

/// Reads a put and never answers it, until the client goes.
struct SilentServer {
    SilentServer()
        : server([](ScriptedConnection& connection) {
              ReceivedRequest request;
              while (connection.ReadRequest(request)) {
              }
          }) {}

    ScriptedServer server;
};

/// Uploads a log file and then shuts down as the player does, with the upload finished or still under way;
/// the test below runs it in a process of its own.
PELINDRA_CHILD_BODY(ObjectStoreTest, UploadThenQuit) {
    const char* moment = std::getenv("PELINDRA_UPLOAD_STATE");
    ASSERT_TRUE(moment) << "The parent names the state of the upload at the quit.";
    WriteFile(scratch / "logs.zip", "archive");
    const std::string file = "|id|secret|logs|" + (scratch / "logs.zip").string() + "|day/logs.zip";
    if (std::string(moment) == "finished") {
        StoreServer store;
        ZqFrame::AliyunOssSDK::UploadLogFile(store.server.Url("") + file);
        ASSERT_TRUE(RunUntil([&] { return !store.Received().empty(); }));
        FrameLoop::Shutdown();
    } else {
        SilentServer silent;
        ZqFrame::AliyunOssSDK::UploadLogFile(silent.server.Url("") + file);
        RunFrames(3);
        FrameLoop::Shutdown();
        EXPECT_TRUE(std::filesystem::exists(scratch / "logs.zip")) << "a stopped upload keeps its file";
    }
}

TEST_F(ObjectStoreTest, APlayerThatUploadedALogFileEndsWithCodeZero) {
    for (const std::string moment : {"finished", "under way"}) {
        const CommandResult run =
            RunCommand("env 'PELINDRA_UPLOAD_STATE=" + moment + "' " + ChildBodies::Naming("UploadThenQuit") +
                       " " + std::filesystem::read_symlink("/proc/self/exe").string() + " 2>&1");
        EXPECT_EQ(run.exitCode, 0) << moment << "\n" << run.output;
        EXPECT_THAT(run.output, HasSubstr("[  PASSED  ] 1 test")) << moment;
        EXPECT_THAT(run.output, testing::Not(HasSubstr("terminate called"))) << moment;
    }
}

} // namespace
} // namespace Testing
