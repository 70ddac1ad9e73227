/*
 * Queues requests on a static HTTP client, runs engine frames by hand, and checks what reaches the
 * callbacks, the client's counters and the framework log. A call only queues its request; sending
 * and answering happen while RunFrames or RunUntil runs, so the tests queue, run frames and then
 * assert. Outcomes gathers the texts and errors that arrive, while nginx or a ScriptedServer plays
 * the other end. Proxy tables and MinTimeOut are static, so a value set by one test stays until
 * something sets it again. The last two tests need neither a server nor frames.
 */
#include "net/http/http_proxy_config.h"
#include "net/http/http_request_service.h"
#include "net/http/http_request_service_mono.h"
#include "net/net_test.h"
#include "scene/time.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using HttpRequestServiceTest = NetTest;

/// What the callbacks of requests got.
struct Outcomes {
    std::vector<std::string> texts;
    std::vector<std::string> errors;

    // The callback holds this, so the Outcomes must stay at its address and live until its last
    // request has answered or been stopped.
    TextCallback OnText() {
        return [this](std::string text) { texts.push_back(std::move(text)); };
    }
    TextCallback OnError() {
        return [this](std::string error) { errors.push_back(std::move(error)); };
    }
    // Counts both endings, so a wait on it also finishes when a request fails instead of running
    // out of time.
    std::size_t Count() const { return texts.size() + errors.size(); }
};

/// A server that answers every request with its path after a pause, and tells how many it answered.
ScriptedServer SlowServer(int milliseconds, std::atomic<int>& answered) {
    // Keeps answering on one connection until ReadRequest returns false. The counter is held by
    // reference, so it has to outlive the server; the tests declare it first, which makes it the
    // later one to be destroyed.
    return ScriptedServer([milliseconds, &answered](ScriptedConnection& connection) {
        ReceivedRequest request;
        while (connection.ReadRequest(request)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            connection.Respond(200, request.path);
            ++answered;
        }
    });
}

TEST_F(HttpRequestServiceTest, AQueuedRequestAnswersAfterTheFrameInWhichItWasSent) {
    Outcomes outcomes;
    HttpRequestService::HttpGetRequest(nginx.HttpUrl("/hello.txt"), outcomes.OnText(), 0, outcomes.OnError());
    // No frame has run yet, so the request is still waiting in the queue.
    EXPECT_EQ(HttpRequestService::QueuedCount(), 1);
    RunFrames(1);
    // One frame moves the request from the queue into flight, but its answer needs at least one
    // more.
    EXPECT_EQ(HttpRequestService::InFlightCount(), 1);
    EXPECT_TRUE(outcomes.texts.empty());

    ASSERT_TRUE(RunUntil([&] { return outcomes.Count() == 1; }));
    EXPECT_THAT(outcomes.texts, ElementsAre("hello from nginx"));
    EXPECT_EQ(HttpRequestService::InFlightCount(), 0);
    // Gives a second, unwanted answer the chance to show before the count is checked again.
    RunFrames(3);
    EXPECT_EQ(outcomes.Count(), 1u);
    const std::string log = FrameworkLog();
    EXPECT_THAT(log, HasSubstr("] GetRequest url:" + nginx.HttpUrl("/hello.txt")));
    // "hello from nginx" has 16 characters, which is the logged length.
    EXPECT_THAT(log, HasSubstr("] Length:16 <Response:200> url:"));
}

TEST_F(HttpRequestServiceTest, RetriesWalkTheProxyHostsAndEndInOneErrorCallback) {
    const std::string dead = "127.0.0.1:" + std::to_string(FreeLoopbackPort());
    // HttpUrl("") ends in the port, and rfind finds the colon before it rather than the one after
    // the scheme. The result is host and port without a scheme, the form this proxy table takes.
    const std::string live = "127.0.0.1:" + nginx.HttpUrl("").substr(nginx.HttpUrl("").rfind(':') + 1);
    HttpProxyConfig::ProxyPathList = {"/hello"};
    HttpProxyConfig::ProxyServerList = {dead, live};

    Outcomes walked;
    // Names under .invalid never resolve, so the text can only come from a proxy host. The path
    // contains the listed "/hello", which lets the URL be rewritten.
    HttpRequestService::HttpGetRequest("http://unreachable.invalid/hello.txt", walked.OnText(), 2,
                                       walked.OnError());
    ASSERT_TRUE(RunUntil([&] { return walked.Count() > 0; }));
    EXPECT_THAT(walked.texts, ElementsAre("hello from nginx"));
    const std::string log = FrameworkLog();
    EXPECT_THAT(log, HasSubstr("GetRequest url:http://" + dead + "/hello.txt"));
    EXPECT_THAT(log, HasSubstr("GetRequest url:http://" + live + "/hello.txt"));
    EXPECT_THAT(log, HasSubstr("] retry:2<ERROR:"));

    // With the live host gone no attempt can succeed, and the whole budget of retries must end in
    // one error rather than one for each attempt.
    HttpProxyConfig::ProxyServerList = {dead};
    Outcomes failed;
    HttpRequestService::HttpGetRequest("http://127.0.0.1:1/hello.txt", failed.OnText(), 2, failed.OnError());
    ASSERT_TRUE(RunUntil([&] { return failed.Count() > 0; }));
    // Ten more frames would bring to light an error callback that is called twice.
    RunFrames(10);
    EXPECT_TRUE(failed.texts.empty());
    EXPECT_EQ(failed.errors.size(), 1u);
    EXPECT_EQ(HttpRequestService::InFlightCount(), 0);
}

TEST_F(HttpRequestServiceTest, NeverHasMoreThanTheLimitInFlightAndAnswersEachOnce) {
    std::atomic<int> answered = 0;
    const ScriptedServer server = SlowServer(150, answered);
    Outcomes outcomes;
    // Sixty requests against a limit of 25 need at least three rounds (25, 25 and 10), so slots
    // have to be given back and filled again.
    for (int index = 0; index < 60; ++index) {
        HttpRequestService::HttpGetRequest(server.Url("/" + std::to_string(index)), outcomes.OnText(), 0,
                                           outcomes.OnError());
    }
    int mostInFlight = 0;
    ASSERT_TRUE(RunUntil([&] {
        // Sampled inside the condition because that is what runs between frames; a reading after
        // the wait would see only the drained state.
        mostInFlight = std::max(mostInFlight, HttpRequestService::InFlightCount());
        return outcomes.Count() == 60;
    }));
    EXPECT_EQ(mostInFlight, 25);
    // The server counts for itself and may see fewer than 25 at once, since a request in flight on
    // the client need not have reached it yet.
    EXPECT_LE(server.MostAtOnce(), 25);
    EXPECT_TRUE(outcomes.errors.empty());
    // std::unique only finds equal neighbours, hence the sort. With 60 outcomes, no errors and no
    // duplicate path, each request was answered exactly once.
    std::sort(outcomes.texts.begin(), outcomes.texts.end());
    EXPECT_EQ(std::unique(outcomes.texts.begin(), outcomes.texts.end()), outcomes.texts.end());
    EXPECT_EQ(answered, 60);
}

TEST_F(HttpRequestServiceTest, AStoppedRequestGivesItsSlotBackAndCallsNothing) {
    std::atomic<int> answered = 0;
    const ScriptedServer server = SlowServer(400, answered);
    const Ref<HttpRequestServiceMono> runner = Spawn<HttpRequestServiceMono>("Runner");
    Outcomes abandoned;
    // These 25 requests belong to the runner and take every slot, so the nginx request queued
    // after them cannot start while they are held.
    for (int index = 0; index < 25; ++index) {
        HttpRequestService::HttpGetRequest(server.Url("/held"), abandoned.OnText(), 0, abandoned.OnError(),
                                           runner);
    }
    Outcomes waiting;
    HttpRequestService::HttpGetRequest(nginx.HttpUrl("/hello.txt"), waiting.OnText(), 0, waiting.OnError());
    RunFrames(2);
    EXPECT_EQ(HttpRequestService::InFlightCount(), 25);
    EXPECT_EQ(HttpRequestService::QueuedCount(), 1);

    // Destroying the runner's object stops its requests and frees their slots within this call;
    // the next line checks that before another frame has run.
    DestroyImmediate(SceneObject::Of(runner));
    EXPECT_EQ(HttpRequestService::InFlightCount(), 0);
    ASSERT_TRUE(RunUntil([&] { return waiting.Count() == 1; }));
    EXPECT_THAT(waiting.texts, ElementsAre("hello from nginx"));
    // A callback left over from the stopped requests would show up in these frames.
    RunFrames(20);
    EXPECT_EQ(abandoned.Count(), 0u);
}

TEST_F(HttpRequestServiceTest, AnUntrustedCertificateATimeOutAndACutConnectionEndInTheErrorCallback) {
    // Cuts the connection for "/cut". For another path it stays silent for 1.5 seconds, longer
    // than the time out of 1 second, so the client gives up first.
    const ScriptedServer server([](ScriptedConnection& connection) {
        ReceivedRequest request;
        if (!connection.ReadRequest(request)) {
            return;
        }
        if (request.path == "/cut") {
            connection.Cut();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    });
    // The minimum is lowered first, as a time out of 1 would otherwise be raised to 12.
    HttpRequestService::MinTimeOut = 1;
    // With an empty list the certificate of nginx cannot be verified, so the HTTPS request fails
    // before it gets a text.
    WebRequest::SetTrustedCertificates({});
    Outcomes outcomes;
    HttpRequestService::HttpGetRequest(nginx.HttpsUrl("/hello.txt"), outcomes.OnText(), 0,
                                       outcomes.OnError());
    HttpRequestService::HttpGetRequest(server.Url("/hang"), outcomes.OnText(), 0, outcomes.OnError(), nullptr,
                                       1);
    HttpRequestService::HttpGetRequest(server.Url("/cut"), outcomes.OnText(), 0, outcomes.OnError());
    ASSERT_TRUE(RunUntil([&] { return outcomes.Count() == 3; }));
    // Puts back the lower bound that the clamping test counts on.
    HttpRequestService::MinTimeOut = 12;
    EXPECT_TRUE(outcomes.texts.empty());
    // The three requests fail at their own pace, so the order of the errors is left open.
    EXPECT_THAT(outcomes.errors, testing::UnorderedElementsAre(HasSubstr("certificate"), "Request timeout",
                                                               Not(testing::IsEmpty())));
}

TEST_F(HttpRequestServiceTest, ClampsTheTimeOutAndCountsRetriesByTheBudget) {
    struct Case {
        int given;
        int sent;
    };
    // The bounds are 12 and 30: 0 and -5 are raised to 12, 45 is lowered to 30, and 20 lies
    // between them and passes unchanged.
    for (const Case& expected : {Case{0, 12}, Case{-5, 12}, Case{45, 30}, Case{20, 20}}) {
        // -1 means that no request has been seen yet; a clamped time out is at least 12, so the
        // wait below can tell the two apart.
        int sent = -1;
        const Ref<HttpRequestServiceMono> runner = Spawn<HttpRequestServiceMono>();
        runner->StartRoutine(
            HttpRequestService::GetRequest(nginx.HttpUrl("/hello.txt"), {}, 0, {}, expected.given,
                                           [&](Ref<WebRequest> request) { sent = request->Timeout(); }));
        ASSERT_TRUE(RunUntil([&] { return sent >= 0; }));
        EXPECT_EQ(sent, expected.sent) << expected.given;
    }

    int calls = 0;
    const Ref<HttpRequestServiceMono> runner = Spawn<HttpRequestServiceMono>();
    bool failed = false;
    // The last callback sees the request once, not once for each attempt: calls ends at 1 although
    // the log shows four sends.
    runner->StartRoutine(HttpRequestService::GetRequestBytes(
        nginx.HttpUrl("/missing.txt"), {}, 3, [&](std::string) { failed = true; }, 12,
        [&](Ref<WebRequest>) { ++calls; }));
    ASSERT_TRUE(RunUntil([&] { return failed; }));
    EXPECT_EQ(calls, 1);
    const std::string log = FrameworkLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n') > 0, true);
    std::size_t sends = 0;
    // Counts the log lines by searching on from one past each hit. A budget of 3 retries makes 1 +
    // 3 = 4 sends.
    for (std::size_t at = log.find("GetRequestBytes url:"); at != std::string::npos;
         at = log.find("GetRequestBytes url:", at + 1)) {
        ++sends;
    }
    EXPECT_EQ(sends, 4u);
    const std::size_t crcLine = log.find("[Http Error #");
    // Ends the test here if the line is absent, because substr would throw on npos.
    ASSERT_NE(crcLine, std::string::npos);
    EXPECT_THAT(log.substr(crcLine, 40), HasSubstr("crc:"));
    EXPECT_LT(crcLine, log.find("retry:3"));
}

TEST_F(HttpRequestServiceTest, AnAnswerThatNeverComesIsPolledForFiveSecondsAtMost) {
    // The request is created but never sent, so its answer cannot arrive and the polling has to
    // end by its own limit.
    const Ref<WebRequest> silent = WebRequest::Get(nginx.HttpUrl("/hello.txt"));
    const Ref<HttpRequestServiceMono> runner = Spawn<HttpRequestServiceMono>();
    const RoutineHandle polling = runner->StartRoutine(HttpRequestService::waitResponse(silent));
    ASSERT_TRUE(RunUntil([&] { return polling->IsDone(); }));
    const std::string log = FrameworkLog();
    const std::string label = "[Http]waitResponse WaitForSeconds:";
    const std::size_t at = log.find(label);
    ASSERT_NE(at, std::string::npos);
    // std::stod reads the number after the label and stops at the first character that does not
    // belong to it. The tolerance absorbs the rounding of 25 × 0.2 = 5.
    EXPECT_NEAR(std::stod(log.substr(at + label.size())), 5.0, 0.01) << "25 polls of 0.2 s";
    silent->Dispose();
}

TEST_F(HttpRequestServiceTest, APostSendsItsFormAndLogsOnlyTheBodySize) {
    // Guards received, which the server's handler fills while the test runs its frames.
    std::mutex mutex;
    std::vector<ReceivedRequest> received;
    const ScriptedServer server([&](ScriptedConnection& connection) {
        ReceivedRequest request;
        while (connection.ReadRequest(request)) {
            {
                const std::lock_guard lock(mutex);
                received.push_back(request);
            }
            connection.Respond(200, "welcome");
        }
    });
    const Ref<WebForm> form = New<WebForm>();
    form->AddField("password", "hunter2");
    // This entry of the form's headers is sent as "accept-encoding: gzip"; the plain form, which
    // lacks it, sends no such header.
    form->Headers()["IsGzip"] = "1";
    Outcomes outcomes;
    HttpRequestService::HttpPostRequest(server.Url("/login"), form, outcomes.OnText(), 0, outcomes.OnError());
    HttpRequestService::HttpPostRequest(server.Url("/plain"), New<WebForm>(), outcomes.OnText(), 0,
                                        outcomes.OnError());
    ASSERT_TRUE(RunUntil([&] { return outcomes.Count() == 2; }));
    EXPECT_THAT(outcomes.texts, ElementsAre("welcome", "welcome"));

    const std::lock_guard lock(mutex);
    ASSERT_EQ(received.size(), 2u);
    // The two posts may arrive in either order, so they are looked up by path.
    std::map<std::string, ReceivedRequest> byPath;
    for (const ReceivedRequest& request : received) {
        byPath[request.path] = request;
    }
    EXPECT_EQ(byPath["/login"].body, "password=hunter2");
    EXPECT_EQ(byPath["/login"].headers["accept-encoding"], "gzip");
    EXPECT_FALSE(byPath["/plain"].headers.contains("accept-encoding"));
    const std::string log = FrameworkLog();
    // "password=hunter2" is 8 + 1 + 7 = 16 bytes, the only thing the log tells of the body.
    EXPECT_THAT(log, HasSubstr("PostRequest url:" + server.Url("/login") + " WebForm:16bytes"));
    EXPECT_THAT(log, HasSubstr("Length:7 Text:welcome <Response:200>"));
    EXPECT_THAT(log, Not(HasSubstr("hunter2")));
}

TEST_F(HttpRequestServiceTest, AThrowingCallbackIsLoggedAndBringsNoErrorCallback) {
    bool errorCalled = false;
    HttpRequestService::HttpGetRequest(
        nginx.HttpUrl("/hello.txt"), [](std::string) { throw InvalidOperationError("callback failed"); }, 0,
        [&](std::string) { errorCalled = true; });
    // Moves the request out of the queue first. Without this frame nothing would be in flight yet,
    // and the wait below would end at once.
    RunFrames(1);
    ASSERT_TRUE(RunUntil([&] { return HttpRequestService::InFlightCount() == 0; }));
    RunFrames(2);
    EXPECT_FALSE(errorCalled);
    EXPECT_THAT(FrameworkLog(), HasSubstr("[CallActionWithTryCatch] Error:callback failed"));
}

TEST_F(HttpRequestServiceTest, ATextureRequestDecodesTheImageOrAnswersNone) {
    // Width and height differ, and the marked pixel is the corner farthest from (0, 0), so swapped
    // axes would not go unnoticed.
    const auto picture = New<Texture2D>(2, 3);
    picture->SetPixel(1, 2, Color(1, 0, 0, 1));
    const Bytes png = picture->EncodeToPNG();
    WriteFile(nginx.Root() / "dot.png", AsText(png));
    std::vector<Ref<Texture2D>> textures;
    const TextureCallback onTexture = [&](Ref<Texture2D> texture) { textures.push_back(texture); };
    HttpRequestService::HttpGetRequestTexture(nginx.HttpUrl("/dot.png"), onTexture, 0);
    ASSERT_TRUE(RunUntil([&] { return textures.size() == 1; }));
    ASSERT_TRUE(textures[0]);
    EXPECT_EQ(textures[0]->Width(), 2);
    EXPECT_EQ(textures[0]->GetPixel(1, 2), Color(1, 0, 0, 1));

    // The download itself succeeds but holds no image. The callback is still called, with an empty
    // reference, so the caller is not left waiting.
    HttpRequestService::HttpGetRequestTexture(nginx.HttpUrl("/hello.txt"), onTexture, 0);
    ASSERT_TRUE(RunUntil([&] { return textures.size() == 2; }));
    EXPECT_FALSE(textures[1]);
    TakeErrors();
}

TEST(HttpRequestServiceTexts, CutsTheLoggedBodyToItsLimit) {
    // The number is the full length of the body, 100, while only the first 64 characters are
    // printed.
    EXPECT_EQ(HttpRequestService::getMaxPrintTextInfo("http://a", std::string(100, 'x')),
              "100 Text:" + std::string(64, 'x'));
    EXPECT_EQ(HttpRequestService::getMaxPrintTextInfo("file:///a", std::nullopt), "0");
    EXPECT_EQ(HttpRequestService::getMaxPrintTextInfo("/a", "short"), "5 Text:short");
}

TEST(ProxyTables, RewriteTheDomainTheirWay) {
    HttpProxyConfig::ProxyPathList = {};
    EXPECT_FALSE(HttpProxyConfig::isProxyable("http://a.com/x"));
    HttpProxyConfig::ProxyPathList = {"/api/"};
    EXPECT_TRUE(HttpProxyConfig::isProxyable("http://a.com/api/x"));
    EXPECT_FALSE(HttpProxyConfig::isProxyable("http://a.com/web/x"));
    HttpProxyConfig::ProxyPathList = {""};
    EXPECT_TRUE(HttpProxyConfig::isProxyable("anything"));

    HttpProxyConfig::ProxyServerList = {"one.net", "two.net:81"};
    const std::string url = "https://a.com:8080/path?back=a.com:8080";
    // Each occurrence of the domain is replaced, port included, so the one in the query changes
    // too.
    EXPECT_EQ(HttpProxyConfig::GetProxyUrl(url, 0), "https://one.net/path?back=one.net");
    // The index wraps around the table: 3 with two hosts gives 3 % 2 = 1, the second host.
    EXPECT_EQ(HttpProxyConfig::GetProxyUrl(url, 3), "https://two.net:81/path?back=two.net:81");
    // A negative index leaves the URL as it is.
    EXPECT_EQ(HttpProxyConfig::GetProxyUrl(url, -1), url);
    EXPECT_EQ(HttpProxyConfig::GetProxyUrl("https://one.net/x", 0), "https://one.net/x");
    EXPECT_EQ(HttpProxyConfig::GetProxyUrl("no scheme", 0), "no scheme");
    EXPECT_EQ(HttpProxyConfig::GetHightPriorityUrl("https://one.net/x"), "https://one.net/x");

    // Entries of the post table carry their scheme, and its domain includes the scheme as well, so
    // the rewrite turns https into http here.
    HttpPostProxyConfig::ProxyServerList = {"http://post.net"};
    EXPECT_EQ(HttpPostProxyConfig::GetProxyUrl("https://a.com:8080/p", 0), "http://post.net/p");
    EXPECT_EQ(HttpPostProxyConfig::GetDomain("https://a.com:8080/p"), "https://a.com:8080");
    EXPECT_EQ(HttpProxyConfig::GetDomain("https://a.com:8080/p"), "a.com:8080");
    EXPECT_EQ(HttpProxyConfig::GetDomain("a.com/p"), std::nullopt);
    // The tables are static and would go on rewriting the URLs of later tests.
    HttpProxyConfig::ProxyPathList.clear();
    HttpProxyConfig::ProxyServerList.clear();
    HttpPostProxyConfig::ProxyServerList.clear();
}

} // namespace
} // namespace Testing
