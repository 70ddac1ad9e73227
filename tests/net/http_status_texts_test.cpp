/*
 * Checks how HTTP status numbers become names, and how three clients word a failure in their error
 * text and log line. HttpStatusTexts::Send hides the difference between the clients: the
 * downloader reports within its call to a RecordingListener, the others through callbacks while
 * frames run. The table test sends each row through it, either to a scripted server that answers
 * the wanted status or to a port that refuses the connection.
 */
#include "net/download/exception_listener.h"
#include "net/download/http_downloader.h"
#include "net/http/http_request_service.h"
#include "net/http/pooled_http_wrapper.h"
#include "net/net_test.h"
#include "web/http_status.h"

#include <cctype>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(HttpStatusNames, EveryStatusOfTheHandledRangesHasAOneWordName) {
    // Both ends of each pair are included, as the loop runs to last itself.
    for (const auto& [first, last] : {std::pair(200, 206), {300, 307}, {400, 417}, {500, 505}}) {
        for (int code = first; code <= last; ++code) {
            const std::string name = HttpStatusName(code);
            EXPECT_NE(name, std::to_string(code));
            EXPECT_TRUE(std::ranges::all_of(name, [](char letter) { return std::isalnum(letter); })) << name;
        }
    }
    // A number outside the handled ranges, such as 299 or 418, is named by its own digits.
    const std::vector<std::pair<int, std::string>> cases = {
        {200, "OK"},
        {203, "NonAuthoritativeInformation"},
        {302, "Found"},
        {306, "Unused"},
        {416, "RangeNotSatisfiable"},
        {505, "HTTPVersionNotSupported"},
        {299, "299"},
        {418, "418"},
        {0, "0"},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(HttpStatusName(code), name) << code;
    }
    EXPECT_EQ(HttpReasonPhrase(404), "Not Found");
    // Unlike the name, the reason phrase of an unknown status is empty.
    EXPECT_EQ(HttpReasonPhrase(299), "");
}

// Keeps the text of each notification and drops its numbers, so texts alone cannot tell which kind
// of notification came.
struct RecordingListener : ExceptionListener {
    void notifyMemoryFull(int, int, const std::string& des, std::int64_t) override { texts.push_back(des); }
    void notifyWebAuth(const std::string& des) override { texts.push_back(des); }
    void notifyDownloadError(int, int, const std::string& des) override { texts.push_back(des); }

    std::vector<std::string> texts;
};

enum class Client { Downloader, Request, PooledGet, PooledPost };

/// Sends one request of the client and runs the frames until it reported; answers what it reported.
class HttpStatusTexts : public NetTest {
protected:
    // The callbacks refer to the local texts, so the request has to be finished before this
    // returns. A success is recorded as the word "success", which makes it fail the comparison
    // with an expected error.
    std::vector<std::string> Send(Client client, const std::string& url) {
        std::vector<std::string> texts;
        const auto onText = [&](std::string) { texts.push_back("success"); };
        const auto onError = [&](std::string error) { texts.push_back(std::move(error)); };
        switch (client) {
        case Client::Downloader: {
            // The listener can live on the stack because the downloader has reported by the time
            // its call returns; no frames are needed.
            RecordingListener listener;
            EXPECT_EQ(HttpDownloader::getTotalSizeInNetStream(url, &listener), 0);
            return listener.texts;
        }
        case Client::Request:
            HttpRequestService::HttpGetRequest(url, onText, 0, onError);
            break;
        case Client::PooledGet:
            // The error callback is set on the returned object after the call; no frame runs in
            // between, so it is in place before the frames that deliver the report.
            PooledHttpWrapper::PHGetRequest(url, onText, 0)->errorCB = onError;
            break;
        case Client::PooledPost: {
            const Ref<WebForm> form = New<WebForm>();
            form->AddField("a", "1");
            PooledHttpWrapper::PHPostRequest(url, form, onText, 0)->errorCB = onError;
            break;
        }
        }
        EXPECT_TRUE(RunUntil([&] { return !texts.empty(); }));
        // Three more frames let a second report arrive, which the caller's check for exactly one
        // text would then reject.
        RunFrames(3);
        return texts;
    }
};

TEST_F(HttpStatusTexts, EveryClientNamesTheStateOrStatusInItsErrorAndItsLogLine) {
    // Answers the status that the path names, with reason words of its own.
    const ScriptedServer server([](ScriptedConnection& connection) {
        ReceivedRequest request;
        while (connection.ReadRequest(request)) {
            // Drops the slash and reads the rest as the status: "/404" is answered with 404.
            connection.Respond(std::stoi(request.path.substr(1)), "");
        }
    });
    const std::string refused = "http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/0";
    // A status of 0 means that no server answers at all, so the request goes to the refused port.
    struct Case {
        Client client;
        int status;
        std::string text;
        std::string logged;
    };
    // The downloader's wording does not follow the hundreds alone: 500 and 505 are server errors,
    // but 599, which has no name, gets the same general text as 301.
    const std::vector<Case> cases = {
        {Client::Downloader, 301, "Network exception, please try again!",
         "response=MovedPermanently Redirec_tUrL="},
        {Client::Downloader, 404, "Network request exception, please try again!", "response=NotFound"},
        {Client::Downloader, 416, "Network request exception, please try again!",
         "response=RangeNotSatisfiable"},
        {Client::Downloader, 417, "Network request exception, please try again!",
         "response=ExpectationFailed"},
        {Client::Downloader, 500, "Server error, please try again!", "response=InternalServerError"},
        {Client::Downloader, 505, "Server error, please try again!", "response=HTTPVersionNotSupported"},
        {Client::Downloader, 599, "Network exception, please try again!", "response=599"},
        {Client::Request, 404, "HTTP/1.1 404 Not Found",
         "<ERROR:HTTP/1.1 404 Not Found Response:404 Result:ProtocolError>"},
        {Client::Request, 599, "HTTP/1.1 599", "<ERROR:HTTP/1.1 599 Response:599 Result:ProtocolError>"},
        {Client::Request, 0, "", " Response:0 Result:ConnectionError> url:" + refused},
        {Client::PooledGet, 503, "Http Request Response ERROR State:503  ", ""},
        {Client::PooledPost, 404, "Http Post Response ERROR State:404  ", ""},
        {Client::PooledGet, 0, "Http ERROR State:Error  ", ""},
        {Client::PooledPost, 0, "Http  ERROR State:Error  ", ""},
    };
    for (const Case& test : cases) {
        const std::string url = test.status == 0 ? refused : server.Url("/" + std::to_string(test.status));
        SCOPED_TRACE(url);
        const std::vector<std::string> texts = Send(test.client, url);
        // A row without a text leaves the wording open and asks only for a single report that is
        // not a success.
        if (test.text.empty()) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_NE(texts[0], "success");
        } else {
            EXPECT_THAT(texts, ElementsAre(test.text));
        }
        EXPECT_THAT(FrameworkLog(), HasSubstr(test.logged));
    }
    EXPECT_THAT(FrameworkLog(), testing::Not(HasSubstr("Scripted")));
}

} // namespace
} // namespace Testing
