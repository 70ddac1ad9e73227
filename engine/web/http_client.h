#pragma once

#include "runtime/bytes.h"
#include "scene/routine.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// A request of the pooled HTTP client: many connections per host, kept open between requests, and one
/// cookie store for all of them. Its network work never blocks a frame. Main thread only.
class ZQ_CLASS HttpClientRequest final : public Object {
public:
    enum class ZQ_ENUM State { Initial, Processing, Finished, Error, Aborted, ConnectionTimedOut, TimedOut };

    static Ref<HttpClientRequest> Get(std::string url);
    static Ref<HttpClientRequest> Post(std::string url);

    ZQ_NATIVE HttpClientRequest(std::string method, std::string url);

    ZQ_PROPERTY const std::string& Url() const { return _url; }
    ZQ_PROPERTY const std::string& Method() const { return _method; }

    void SetHeader(const std::string& name, const std::string& value);
    /// Makes the body URL-encoded, field by field.
    void AddField(const std::string& name, const std::string& value);
    ZQ_PROPERTY bool HasBody() const { return !_fields.empty(); }

    /// Whole seconds for the whole request, retries included; 0 waits for ever.
    ZQ_PROPERTY int Timeout() const { return _timeout; }
    ZQ_PROPERTY void SetTimeout(int seconds) { _timeout = seconds; }
    /// Further tries after a failure that brought no response.
    ZQ_PROPERTY int MaxRetries() const { return _maxRetries; }
    ZQ_PROPERTY void SetMaxRetries(int retries) { _maxRetries = retries; }
    /// A larger response body fails the request.
    ZQ_PROPERTY int MaxBufferedBytes() const { return _maxBufferedBytes; }
    ZQ_PROPERTY void SetMaxBufferedBytes(int bytes) { _maxBufferedBytes = bytes; }

    /// Once only; a second call answers the first operation.
    Ref<AsyncOperation> Send();
    void Abort();

    ZQ_PROPERTY State GetState() const { return _state; }
    ZQ_PROPERTY bool IsDone() const { return _state != State::Initial && _state != State::Processing; }
    /// False while none has come.
    ZQ_PROPERTY bool HasResponse() const { return _statusCode != 0; }
    ZQ_PROPERTY int StatusCode() const { return _statusCode; }
    /// A finished request with a status of 200 to 299, or 304.
    ZQ_PROPERTY bool IsSuccess() const;
    ZQ_PROPERTY const std::string& Exception() const { return _exception; }
    ZQ_PROPERTY const Bytes& Data() const { return _data; }
    ZQ_PROPERTY std::string DataAsText() const { return std::string(AsText(_data)); }

    /// Shared by every request of the client.
    ZQ_PROPERTY static bool IsCookiesEnabled();
    ZQ_PROPERTY static void SetIsCookiesEnabled(bool enabled);
    ZQ_PROPERTY static int MaxConnectionsPerHost();
    ZQ_PROPERTY static void SetMaxConnectionsPerHost(int count);
    static void ClearCookies();

private:
    void StartAttempt();
    void Finish(State state);

    std::string _method;
    std::string _url;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::vector<std::pair<std::string, std::string>> _fields;
    int _timeout = 60;
    int _maxRetries = 1;
    int _maxBufferedBytes = 10 * 1024 * 1024;

    Ref<AsyncOperation> _operation;
    std::uint64_t _transfer = 0;
    int _attempts = 0;
    State _state = State::Initial;
    int _statusCode = 0;
    std::string _exception;
    Bytes _data;
};

} // namespace Engine
