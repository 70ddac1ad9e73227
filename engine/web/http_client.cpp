/*
 * Turns a request object into exchanges on one shared transfer pool. Send makes the operation that
 * callers wait on and starts the first attempt. The pool's callback stores the outcome, then
 * either starts another attempt or hands the final state to Finish, which completes the operation.
 * Cookie use and the connection limit live in a single Client rather than in the requests, so a
 * change reaches later attempts of other requests too.
 */
#include "web/http_client.h"

#include "runtime/text.h"
#include "web/transfer_pool.h"
#include "web/web_request.h"

#include <memory>

namespace Engine {
namespace {

/// The pool is made at the first request, so that a player that sets the client up at start-up does not pay
/// for starting the HTTP library before its first frame.
struct Client {
    bool usesCookies = false;
    int maxConnectionsPerHost = 0;
    std::unique_ptr<Web::TransferPool> made;

    Web::TransferPool& Pool() {
        if (!made) {
            made = std::make_unique<Web::TransferPool>(maxConnectionsPerHost);
        }
        return *made;
    }
};

// Allocated once and not deleted, so static destruction at exit does not tear down the pool.
Client& TheClient() {
    static Client& client = *new Client;
    return client;
}

} // namespace

Ref<HttpClientRequest> HttpClientRequest::Get(std::string url) {
    return New<HttpClientRequest>("GET", std::move(url));
}

Ref<HttpClientRequest> HttpClientRequest::Post(std::string url) {
    return New<HttpClientRequest>("POST", std::move(url));
}

HttpClientRequest::HttpClientRequest(std::string method, std::string url)
    : _method(std::move(method)), _url(std::move(url)) {}

void HttpClientRequest::SetHeader(const std::string& name, const std::string& value) {
    std::erase_if(_headers, [&](const auto& header) { return EqualsIgnoringCase(header.first, name); });
    _headers.emplace_back(name, value);
}

void HttpClientRequest::AddField(const std::string& name, const std::string& value) {
    _fields.emplace_back(name, value);
}

Ref<AsyncOperation> HttpClientRequest::Send() {
    // The operation doubles as the mark that the request was sent.
    if (_operation) {
        return _operation;
    }
    _operation = New<AsyncOperation>();
    _state = State::Processing;
    StartAttempt();
    return _operation;
}

void HttpClientRequest::StartAttempt() {
    // Built anew from the fields for each attempt, because Start takes the spec by move. A
    // negative buffer limit becomes 0, which the pool reads as no limit.
    Web::TransferSpec spec{.method = _method,
                           .url = _url,
                           .headers = {_headers.begin(), _headers.end()},
                           .timeoutSeconds = _timeout,
                           .maxBodyBytes = static_cast<std::size_t>(std::max(_maxBufferedBytes, 0)),
                           .usesCookies = TheClient().usesCookies};
    // The fields ("a", "1") and ("b", "2") give "a=1&b=2"; escaping keeps a "&" or "=" inside a
    // value from splitting it.
    if (!_fields.empty()) {
        std::string body;
        for (const auto& [name, value] : _fields) {
            body +=
                (body.empty() ? "" : "&") + WebRequest::EscapeURL(name) + "=" + WebRequest::EscapeURL(value);
        }
        spec.body = ToBytes(body);
        spec.hasBody = true;
        spec.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    }
    ++_attempts;
    // The captured Ref keeps this request alive while the exchange runs. The callback comes in a
    // later frame, so the id is stored before the callback clears it.
    _transfer =
        TheClient().Pool().Start(std::move(spec), [self = Ref<HttpClientRequest>(this)](auto outcome) {
            using Kind = Web::TransferOutcome::Kind;
            self->_transfer = 0;
            self->_statusCode = static_cast<int>(outcome.code);
            self->_data = std::move(outcome.body);
            self->_exception = std::move(outcome.error);
            // The attempt that just ended is already counted: with one retry allowed, the first
            // failure compares 1 <= 1 and the second 2 <= 1.
            const bool hasRetry = self->_attempts <= self->_maxRetries;
            switch (outcome.kind) {
            case Kind::Finished:
                self->Finish(State::Finished);
                break;
            case Kind::TimedOut:
                self->Finish(outcome.connected ? State::TimedOut : State::ConnectionTimedOut);
                break;
            case Kind::CannotConnect:
            case Kind::Failed:
                // A status other than 0 means that a server answered, so the request is not
                // repeated. Returning here leaves the operation pending for the next attempt.
                if (hasRetry && outcome.code == 0) {
                    self->StartAttempt();
                    return;
                }
                self->Finish(State::Error);
                break;
            case Kind::Aborted:
                self->Finish(State::Aborted);
                break;
            }
        });
}

// The state is set first, so whatever Complete sets off finds the request done.
void HttpClientRequest::Finish(State state) {
    _state = state;
    _operation->Complete();
}

void HttpClientRequest::Abort() {
    if (!_operation || IsDone()) {
        return;
    }
    // Cancel drops the callback, so Finish has to be called here.
    TheClient().Pool().Cancel(std::exchange(_transfer, 0));
    Finish(State::Aborted);
}

// A 404 also ends as Finished, so the state alone does not tell success.
bool HttpClientRequest::IsSuccess() const {
    return _state == State::Finished && ((_statusCode >= 200 && _statusCode < 300) || _statusCode == 304);
}

bool HttpClientRequest::IsCookiesEnabled() {
    return TheClient().usesCookies;
}

void HttpClientRequest::SetIsCookiesEnabled(bool enabled) {
    TheClient().usesCookies = enabled;
}

int HttpClientRequest::MaxConnectionsPerHost() {
    return TheClient().maxConnectionsPerHost;
}

void HttpClientRequest::SetMaxConnectionsPerHost(int count) {
    Client& client = TheClient();
    client.maxConnectionsPerHost = count;
    // Without a pool the stored count is enough, as Pool passes it on when it makes one.
    if (client.made) {
        client.made->SetMaxConnectionsPerHost(count);
    }
}

void HttpClientRequest::ClearCookies() {
    if (TheClient().made) {
        TheClient().made->ClearCookies();
    }
}

} // namespace Engine
