#include "net/http/crypto.h"
#include "net/http/http_params.h"
#include "net/http/http_proxy_config.h"
#include "net/http/http_request_service.h"
#include "net/http/pooled_http_wrapper.h"
#include "net/net_test.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;

using PooledHttpWrapperTest = NetTest;

/// Answers 500 on "/fail", hangs on "/hang" and echoes the body elsewhere; remembers the paths it got.
class PickyServer {
public:
    PickyServer()
        : server([this](ScriptedConnection& connection) {
              ReceivedRequest request;
              while (connection.ReadRequest(request)) {
                  {
                      const std::lock_guard lock(mutex);
                      received.push_back(request);
                  }
                  if (request.path == "/hang") {
                      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                      return;
                  }
                  connection.Respond(request.path == "/fail" ? 500 : 200, "body:" + request.body);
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

TEST_F(PooledHttpWrapperTest, CallsBackInOrderOnSuccessAndTellsAFailedStatus) {
    PickyServer picky;
    // The two requests run at once, so only the order within each is fixed.
    std::vector<std::string> goodCalls;
    std::vector<std::string> badCalls;
    const Ref<PHReqQueueObj> good = PooledHttpWrapper::PHGetRequest(
        picky.server.Url("/good"), [&](std::string text) { goodCalls.push_back("text " + text); }, 0, nullptr,
        12,
        [&](Ref<HttpClientRequest> request) {
            goodCalls.push_back("client " + std::to_string(request->StatusCode()));
        });
    good->bytesCB = [&](Bytes bytes) { goodCalls.push_back("bytes " + std::to_string(bytes.size())); };
    const Ref<CookieReqQueueObj> bad = CookieHttpWrapper::CKGetRequest(
        picky.server.Url("/fail"), [&](std::string) { badCalls.push_back("no text"); }, 0);
    bad->errorCB = [&](std::string error) { badCalls.push_back(error); };
    bad->SetclientCB([&](Ref<HttpClientRequest>) { badCalls.push_back("client of failure"); });
    EXPECT_EQ(bad->type, ReqType::PH_HttpGetRequest);

    ASSERT_TRUE(RunUntil([&] { return goodCalls.size() + badCalls.size() == 5; }));
    EXPECT_THAT(goodCalls, ElementsAre("text body:", "client 200", "bytes 5"));
    EXPECT_THAT(badCalls, ElementsAre("Http Request Response ERROR State:500  ", "client of failure"));
    EXPECT_EQ(HttpRequestService::InFlightCount(), 0);
}

TEST_F(PooledHttpWrapperTest, ATimeOutWalksTheProxyHostsThenCallsOnlyTheClientCallback) {
    PickyServer picky;
    const std::string host = "127.0.0.1:" + std::to_string(picky.server.Port());
    HttpProxyConfig::ProxyPathList = {"/hang"};
    HttpProxyConfig::ProxyServerList = {host, "localhost:" + std::to_string(picky.server.Port())};
    bool errored = false;
    int clientCalls = 0;
    const Ref<PHReqQueueObj> entry = PooledHttpWrapper::PHGetRequest(
        "http://elsewhere.invalid/hang", {}, 2, nullptr, 1, [&](Ref<HttpClientRequest> request) {
            ++clientCalls;
            EXPECT_EQ(request->GetState(), HttpClientRequest::State::TimedOut);
        });
    entry->errorCB = [&](std::string) { errored = true; };
    ASSERT_TRUE(RunUntil([&] { return clientCalls > 0; }));
    RunFrames(5);
    EXPECT_EQ(clientCalls, 1);
    EXPECT_FALSE(errored);
    const std::vector<ReceivedRequest> received = picky.Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].headers.at("host"), host);
    EXPECT_EQ(received[1].headers.at("host"), "localhost:" + std::to_string(picky.server.Port()));
    EXPECT_EQ(received[2].headers.at("host"), host);
}

TEST_F(PooledHttpWrapperTest, ATimeOutOnAKeptConnectionIsATimeOutAndWalksTheProxyHosts) {
    PickyServer picky;
    bool warmed = false;
    PooledHttpWrapper::PHGetRequest(picky.server.Url("/warm"), [&](std::string) { warmed = true; }, 0);
    ASSERT_TRUE(RunUntil([&] { return warmed; }));

    // The first attempt goes out on the connection that the first request left open.
    HttpProxyConfig::ProxyPathList = {"/hang"};
    HttpProxyConfig::ProxyServerList = {"127.0.0.1:" + std::to_string(picky.server.Port())};
    std::vector<std::string> calls;
    const Ref<PHReqQueueObj> entry = PooledHttpWrapper::PHGetRequest(
        "http://elsewhere.invalid/hang", {}, 2, nullptr, 1, [&](Ref<HttpClientRequest> request) {
            calls.push_back("client " + std::to_string(static_cast<int>(request->GetState())));
        });
    entry->errorCB = [&](std::string error) { calls.push_back(error); };
    ASSERT_TRUE(RunUntil([&] { return !calls.empty(); }));
    RunFrames(5);
    EXPECT_THAT(
        calls, ElementsAre("client " + std::to_string(static_cast<int>(HttpClientRequest::State::TimedOut))));
    EXPECT_EQ(picky.Received().size(), 4u) << "the warm-up and three attempts";
    EXPECT_EQ(picky.server.ConnectionCount(), 3) << "the first attempt reused the warm-up's connection";
}

/// A loopback listener whose queue of waiting connections is full, so that a further connect is not
/// answered and times out before it is made.
class FullListener {
public:
    FullListener() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_listener, 0);
        socklen_t length = sizeof address;
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        for (int& filler : _fillers) {
            filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    FullListener(const FullListener&) = delete;
    FullListener& operator=(const FullListener&) = delete;
    ~FullListener() {
        for (const int filler : _fillers) {
            close(filler);
        }
        close(_listener);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    int _listener = socket(AF_INET, SOCK_STREAM, 0);
    std::array<int, 3> _fillers{};
    int _port = 0;
};

TEST_F(PooledHttpWrapperTest, AConnectionTimeOutIsAnErrorAndNotRetried) {
    const FullListener listener;
    std::vector<std::string> calls;
    const Ref<PHReqQueueObj> entry = PooledHttpWrapper::PHGetRequest(
        listener.Url("/never"), {}, 2, nullptr, 1, [&](Ref<HttpClientRequest> request) {
            calls.push_back("client " + std::to_string(static_cast<int>(request->GetState())));
        });
    entry->errorCB = [&](std::string error) { calls.push_back(error); };
    ASSERT_TRUE(RunUntil([&] { return !calls.empty(); }));
    RunFrames(5);
    const int connectionTimedOut = static_cast<int>(HttpClientRequest::State::ConnectionTimedOut);
    EXPECT_THAT(calls, ElementsAre("Http ERROR State:ConnectionTimedOut  ",
                                   "client " + std::to_string(connectionTimedOut)));
}

TEST_F(PooledHttpWrapperTest, APostResendsTheFieldsOfAUrlEncodedFormAndNoOtherBody) {
    PickyServer picky;
    std::vector<std::string> texts;
    const auto onText = [&](std::string text) { texts.push_back(std::move(text)); };
    const Ref<WebForm> form = New<WebForm>();
    form->AddField("name", "a b");
    form->AddField("odd", "b=c");
    PooledHttpWrapper::PHPostRequest(picky.server.Url("/post"), form, onText, 0);
    const Ref<WebForm> multipart = New<WebForm>();
    multipart->AddBinaryData("file", ToBytes("data"));
    PooledHttpWrapper::PHPostRequest(picky.server.Url("/post"), multipart, onText, 0);
    ASSERT_TRUE(RunUntil([&] { return texts.size() == 2; }));
    EXPECT_THAT(texts, testing::UnorderedElementsAre("body:name=a+b&odd=b%3Dc", "body:"));
}

TEST(HttpParams, BuildsBodiesFromTheFirstValueOfEachKey) {
    const auto params = New<HttpParams>();
    params->AddField("a", 1);
    params->AddField("b", "hello world");
    params->AddField("a", "again");
    params->AddField("q", "say \"hi\"\\");
    EXPECT_EQ(params->GetSendData(), "a=1&b=hello world&q=say \"hi\"\\&");
    const nlohmann::json json = nlohmann::json::parse(params->ToJson());
    EXPECT_EQ(json, nlohmann::json({{"a", "1"}, {"b", "hello world"}, {"q", "say \"hi\"\\"}}));
    EXPECT_EQ(AsText(params->GetWWWForm_()->Data()), "a=1&b=hello+world&q=say+%22hi%22%5C");
}

TEST_F(PooledHttpWrapperTest, ToJsonWritesBytesThatAreNoUtf8AsTheReplacementCharacter) {
    const auto params = New<HttpParams>();
    params->AddField("sig", std::string("a\xff\xfe") + "b");
    params->AddField("n", 7);
    const nlohmann::json json = nlohmann::json::parse(params->ToJson());
    EXPECT_EQ(json, nlohmann::json({{"sig", "a\uFFFD\uFFFDb"}, {"n", "7"}}));
}

TEST_F(PooledHttpWrapperTest, AnEmptyBagIsAnEmptyObjectAndAnError) {
    EXPECT_EQ(New<HttpParams>()->ToJson(), "{}");
    EXPECT_EQ(New<HttpParams>()->GetSendData(), "");
    EXPECT_THAT(TakeErrors(), ElementsAre("ToJson error: str length < 1"));
}

TEST(Crypto, TheScrambleHidesTheBase64AndComesUndone) {
    const std::string scrambled = Crypto::encryptHttpData("abc");
    ASSERT_EQ(scrambled.size(), 21u);
    EXPECT_EQ(scrambled.front(), 'Y');
    EXPECT_EQ(scrambled.substr(18), "WJj");
    EXPECT_EQ(Crypto::decryptHttpData(scrambled), "abc");

    std::string large;
    for (int index = 0; index < 2048; ++index) {
        large += static_cast<char>(index % 251);
    }
    EXPECT_EQ(Crypto::decryptHttpData(Crypto::encryptHttpData(large)), large);
    EXPECT_EQ(Crypto::decodeBase64(Crypto::encodeBase64("zq frame")), "zq frame");
    EXPECT_THROW(Crypto::decodeBase64("not base64!"), FormatError);
    EXPECT_THROW(Crypto::encryptHttpData(""), RangeError);

    EXPECT_EQ(Crypto::randomKey(0), "");
    EXPECT_EQ(Crypto::randomKey(-3), "");
    const std::string key = Crypto::randomKey(16);
    EXPECT_EQ(key.size(), 16u);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(),
                            [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
}

} // namespace
} // namespace Testing
