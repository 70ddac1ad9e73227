#include "net/local_servers.h"
#include "support/engine_test.h"
#include "web/http_client.h"
#include "web/web_request.h"

#include <dlfcn.h>
#include <zlib.h>

namespace Testing {
namespace {

using namespace Engine;
using testing::HasSubstr;
using Result = WebRequest::Result;

class WebRequestTest : public EngineTest {
protected:
    WebRequestTest() {
        WriteFile(nginx.Root() / "hello.txt", "hello from nginx");
        WebRequest::SetTrustedCertificates(nginx.Certificate().string());
    }
    ~WebRequestTest() override { WebRequest::SetTrustedCertificates({}); }

    /// Sends it and runs frames until it is done.
    static Ref<WebRequest> Fetch(const Ref<WebRequest>& request) {
        const Ref<WebRequestOperation> operation = request->SendWebRequest();
        EXPECT_FALSE(operation->IsDone()) << "A request must not finish inside the call that sends it.";
        EXPECT_TRUE(RunUntil([&] { return operation->IsDone(); }));
        return request;
    }

    NginxServer nginx;
};

TEST_F(WebRequestTest, AnswersWhatTheServerSaysWithoutBlockingTheFrame) {
    struct Case {
        std::string url;
        Result result;
        long code;
        std::string body;
        std::string error;
    };
    const std::vector<Case> cases = {
        {nginx.HttpUrl("/hello.txt"), Result::Success, 200, "hello from nginx", ""},
        {nginx.HttpsUrl("/hello.txt"), Result::Success, 200, "hello from nginx", ""},
        {nginx.HttpUrl("/missing.txt"), Result::ProtocolError, 404, "", "HTTP/1.1 404 Not Found"},
        {nginx.HttpUrl("/redirect/hello.txt"), Result::Success, 200, "hello from nginx", ""},
        {nginx.HttpsUrl("/redirect/hello.txt"), Result::Success, 200, "hello from nginx", ""},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.url);
        const Ref<WebRequest> request = Fetch(WebRequest::Get(expected.url));
        EXPECT_EQ(request->GetResult(), expected.result);
        EXPECT_EQ(request->ResponseCode(), expected.code);
        EXPECT_EQ(request->Error(), expected.error);
        if (!expected.body.empty()) {
            EXPECT_EQ(request->DownloadedText(), expected.body);
            EXPECT_EQ(request->GetResponseHeader("content-type"), "text/plain");
        }
    }
}

TEST_F(WebRequestTest, RefusesAnUntrustedCertificateAndARedirectAwayFromTheWeb) {
    WebRequest::SetTrustedCertificates({});
    const Ref<WebRequest> untrusted = Fetch(WebRequest::Get(nginx.HttpsUrl("/hello.txt")));
    EXPECT_EQ(untrusted->GetResult(), Result::ConnectionError);
    EXPECT_THAT(untrusted->Error(), HasSubstr("certificate"));
    EXPECT_TRUE(untrusted->DownloadedData().empty());

    const Ref<WebRequest> toFtp = Fetch(WebRequest::Get(nginx.HttpUrl("/to-ftp")));
    EXPECT_EQ(toFtp->GetResult(), Result::ConnectionError);
    EXPECT_THAT(toFtp->Error(), HasSubstr("ftp"));

    const Ref<WebRequest> ftp = Fetch(WebRequest::Get("ftp://127.0.0.1/file.txt"));
    EXPECT_EQ(ftp->GetResult(), Result::ConnectionError);
}

TEST_F(WebRequestTest, ReadsLocalAddressesWithCode200) {
    WriteFile(scratch / "package/assets/Version.ini", "PackageVersionName=1.0.0");
    WriteFile(scratch / "data/notes.txt", "\xEF\xBB\xBFnoted");
    struct Case {
        std::string url;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"jar:file://" + (scratch / "package").string() + "!assets/Version.ini", "PackageVersionName=1.0.0"},
        {"file://" + (scratch / "data/notes.txt").string(), "noted"},
        {(scratch / "data/notes.txt").string(), "noted"},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.url);
        const Ref<WebRequest> request = Fetch(WebRequest::Get(expected.url));
        EXPECT_EQ(request->GetResult(), Result::Success);
        EXPECT_EQ(request->ResponseCode(), 200);
        EXPECT_EQ(request->DownloadedText(), expected.text);
    }

    const Ref<WebRequest> missing = Fetch(WebRequest::Get((scratch / "data/none.txt").string()));
    EXPECT_EQ(missing->GetResult(), Result::ConnectionError);
    EXPECT_EQ(missing->ResponseCode(), 0);
    EXPECT_THAT(missing->Error(), HasSubstr("none.txt"));
}

TEST_F(WebRequestTest, TheHttpLibraryIsOpenedAtTheFirstExchangeWithAServerAndNotBefore) {
    const auto isOpen = [] {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
        if (library != nullptr) {
            dlclose(library);
        }
        return library != nullptr;
    };
    // Setting the pooled client up, as a start-up does, is no exchange yet.
    HttpClientRequest::SetIsCookiesEnabled(true);
    HttpClientRequest::SetMaxConnectionsPerHost(4);
    WriteFile(scratch / "data/notes.txt", "noted");
    const Ref<WebRequest> local = Fetch(WebRequest::Get((scratch / "data/notes.txt").string()));
    EXPECT_EQ(local->DownloadedText(), "noted");
    EXPECT_FALSE(isOpen());

    const Ref<WebRequest> remote = Fetch(WebRequest::Get(nginx.HttpUrl("/hello.txt")));
    EXPECT_EQ(remote->DownloadedText(), "hello from nginx");
    EXPECT_TRUE(isOpen());
}

TEST_F(WebRequestTest, EndsInAConnectionErrorWhenTheServerHangsOrHangsUp) {
    ScriptedServer server([](ScriptedConnection& connection) {
        ReceivedRequest request;
        if (!connection.ReadRequest(request)) {
            return;
        }
        if (request.path == "/cut") {
            connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly a part");
            connection.Cut();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    });
    const Ref<WebRequest> slow = WebRequest::Get(server.Url("/slow"));
    slow->SetTimeout(1);
    Fetch(slow);
    EXPECT_EQ(slow->GetResult(), Result::ConnectionError);
    EXPECT_EQ(slow->Error(), "Request timeout");

    const Ref<WebRequest> cut = Fetch(WebRequest::Get(server.Url("/cut")));
    EXPECT_EQ(cut->GetResult(), Result::ConnectionError);
    EXPECT_FALSE(cut->Error().empty());

    const Ref<WebRequest> refused =
        Fetch(WebRequest::Get("http://127.0.0.1:" + std::to_string(FreeLoopbackPort())));
    EXPECT_EQ(refused->GetResult(), Result::ConnectionError);
}

TEST_F(WebRequestTest, SendsFormsBodiesAndHeaders) {
    std::mutex mutex;
    std::vector<ReceivedRequest> received;
    ScriptedServer server([&](ScriptedConnection& connection) {
        ReceivedRequest request;
        while (connection.ReadRequest(request)) {
            {
                const std::lock_guard lock(mutex);
                received.push_back(request);
            }
            connection.Respond(200, "ok");
        }
    });

    const Ref<WebForm> form = New<WebForm>();
    form->AddField("name", "a b&c");
    form->AddField("count", 3);
    Fetch(WebRequest::Post(server.Url("/form"), form));
    const Ref<WebRequest> put = WebRequest::Put(server.Url("/object"), ToBytes("payload"));
    put->SetRequestHeader("X-Sign", "abc");
    Fetch(put);

    const Ref<WebForm> upload = New<WebForm>();
    upload->AddBinaryData("file", ToBytes("zip bytes"), "log.zip", "application/zip");
    Fetch(WebRequest::Post(server.Url("/upload"), upload));

    const std::lock_guard lock(mutex);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, "name=a+b%26c&count=3");
    EXPECT_EQ(received[0].headers["content-type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(received[1].method, "PUT");
    EXPECT_EQ(received[1].body, "payload");
    EXPECT_EQ(received[1].headers["x-sign"], "abc");
    EXPECT_THAT(received[2].headers["content-type"], HasSubstr("multipart/form-data; boundary="));
    EXPECT_THAT(received[2].body,
                HasSubstr("name=\"file\"; filename=\"log.zip\"\r\nContent-Type: application/zip"
                          "\r\n\r\nzip bytes\r\n"));
    EXPECT_EQ(WebRequest::UnEscapeURL("a+b%26c%zz%4"), "a b&c%zz%4");
}

TEST_F(WebRequestTest, DecodesAGzipResponseWhenItAskedForOne) {
    const std::string text(5000, 'z');
    std::string packed(compressBound(text.size()) + 32, '\0');
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    WriteFile(nginx.Root() / "big.txt.gz", packed);
    WriteFile(nginx.Root() / "big.txt", text);

    const Ref<WebRequest> request = WebRequest::Get(nginx.HttpUrl("/big.txt"));
    request->SetRequestHeader("Accept-Encoding", "gzip");
    Fetch(request);
    EXPECT_EQ(request->GetResponseHeader("Content-Encoding"), "gzip");
    EXPECT_EQ(request->DownloadedText(), text);
}

TEST_F(WebRequestTest, ThePooledClientKeepsCookiesOnlyWhenTheyAreOn) {
    const auto fetch = [](const std::string& url) {
        const Ref<HttpClientRequest> request = HttpClientRequest::Get(url);
        const Ref<AsyncOperation> operation = request->Send();
        EXPECT_TRUE(RunUntil([&] { return operation->IsDone(); }));
        return request;
    };
    EXPECT_EQ(fetch(nginx.HttpUrl("/set-cookie"))->DataAsText(), "set");
    EXPECT_EQ(fetch(nginx.HttpUrl("/echo-headers"))->DataAsText(), "encoding=;cookie=");

    HttpClientRequest::SetIsCookiesEnabled(true);
    fetch(nginx.HttpUrl("/set-cookie"));
    const Ref<HttpClientRequest> echoed = fetch(nginx.HttpUrl("/echo-headers"));
    EXPECT_EQ(echoed->DataAsText(), "encoding=;cookie=session=abc123");
    EXPECT_TRUE(echoed->IsSuccess());
    EXPECT_EQ(echoed->GetState(), HttpClientRequest::State::Finished);

    const Ref<HttpClientRequest> missing = fetch(nginx.HttpUrl("/missing"));
    EXPECT_EQ(missing->StatusCode(), 404);
    EXPECT_FALSE(missing->IsSuccess());
    HttpClientRequest::SetIsCookiesEnabled(false);
}

TEST_F(WebRequestTest, ThePooledClientTellsATimeOutAndRetriesAFailedConnection) {
    std::atomic<int> attempts = 0;
    ScriptedServer server([&](ScriptedConnection& connection) {
        ReceivedRequest request;
        if (!connection.ReadRequest(request)) {
            return;
        }
        ++attempts;
        if (request.path == "/hang") {
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        }
        connection.Cut();
    });
    const Ref<HttpClientRequest> hanging = HttpClientRequest::Get(server.Url("/hang"));
    hanging->SetTimeout(1);
    const Ref<AsyncOperation> waited = hanging->Send();
    ASSERT_TRUE(RunUntil([&] { return waited->IsDone(); }));
    EXPECT_EQ(hanging->GetState(), HttpClientRequest::State::TimedOut);

    attempts = 0;
    const Ref<HttpClientRequest> cut = HttpClientRequest::Get(server.Url("/cut"));
    cut->SetMaxRetries(2);
    const Ref<AsyncOperation> operation = cut->Send();
    ASSERT_TRUE(RunUntil([&] { return operation->IsDone(); }));
    EXPECT_EQ(cut->GetState(), HttpClientRequest::State::Error);
    EXPECT_EQ(attempts, 3);
}

} // namespace
} // namespace Testing
