/*
 * Reads an HTTP response body as a blocking stream on top of libcurl's multi interface. Open sets
 * up a Transfer and pumps it until the response headers are in; Read then pumps until the body has
 * bytes to give. No thread runs in the background: PumpUntil drives libcurl, whose callbacks put
 * headers and body into the Transfer. A full buffer pauses the transfer, and Read resumes it once
 * the buffer is drained.
 */
#include "web/http_body_stream.h"

#include "runtime/errors.h"
#include "web/curl_library.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

// A threshold, not a hard limit: the piece that crosses 1048576 bytes is still taken whole, and
// the next one is refused.
constexpr std::size_t PauseAbove = 1 << 20;
// The longest sleep between two looks at the deadline, so a timeout is noticed at most about this
// much late.
constexpr int PollMilliseconds = 50;

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

// Owns one exchange. libcurl holds its address as the callbacks' argument, so it must stay in
// place while the handles live.
struct HttpBodyStream::Transfer {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* requestHeaders = nullptr;
    std::vector<std::pair<std::string, std::string>> headers;
    bool headersDone = false;
    bool done = false;
    CURLcode result = CURLE_OK;
    bool paused = false;
    Bytes pending;
    // Bytes before this index have been read. They stay in `pending` until the rest is read too,
    // which spares moving the remainder at each Read.
    std::size_t pendingStart = 0;

    std::size_t Available() const { return pending.size() - pendingStart; }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            // A new response, after an interim one.
            transfer.headers.clear();
            transfer.headersDone = false;
        } else if (line == "\r\n" || line == "\n") {
            long code = 0;
            Web::Curl().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
            // An interim response such as 100 leaves this false, so Open goes on waiting for the
            // final one.
            transfer.headersDone = code >= 200 || code == 0;
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            // Split at the first colon, so "X: a:b" gives "X" and "a:b".
            transfer.headers.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
        }
        // Any other count would make libcurl abort the transfer.
        return size * count;
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        if (transfer.Available() >= PauseAbove) {
            transfer.paused = true;
            // Takes nothing: libcurl keeps this piece and delivers it again after the transfer is
            // resumed.
            return CURL_WRITEFUNC_PAUSE;
        }
        if (transfer.pendingStart == transfer.pending.size()) {
            transfer.pending.clear();
            transfer.pendingStart = 0;
        }
        transfer.pending.insert(transfer.pending.end(), data, data + size * count);
        return size * count;
    }

    // The easy handle leaves the multi handle before either is cleaned up. The header list goes
    // last, because libcurl uses it without copying it.
    ~Transfer() {
        if (multi && easy) {
            Web::Curl().multi_remove_handle(multi, easy);
        }
        if (easy) {
            Web::Curl().easy_cleanup(easy);
        }
        if (multi) {
            Web::Curl().multi_cleanup(multi);
        }
        Web::Curl().slist_free_all(requestHeaders);
    }
};

HttpBodyStream::HttpBodyStream(Options options) : _options(std::move(options)) {}

HttpBodyStream::~HttpBodyStream() = default;

// Answers true when the condition holds or the transfer has ended, so callers must check which it
// was; false means the timeout. The condition is tested first, so bytes already buffered are
// served without touching the network.
template <class Condition>
bool HttpBodyStream::PumpUntil(Condition condition, std::chrono::milliseconds timeout) {
    const Web::CurlLibrary& curl = Web::Curl();
    Transfer& transfer = *_transfer;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition() && !transfer.done) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        int running = 0;
        curl.multi_perform(transfer.multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl.multi_info_read(transfer.multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                transfer.done = true;
                transfer.result = message->data.result;
            }
        }
        // Tested again after the work above, or data that has just come in could wait out a whole
        // poll.
        if (!condition() && !transfer.done) {
            curl.multi_poll(transfer.multi, nullptr, 0, PollMilliseconds, nullptr);
        }
    }
    return true;
}

bool HttpBodyStream::Open() {
    const Web::CurlLibrary& curl = Web::Curl();
    _transfer = std::make_unique<Transfer>();
    Transfer& transfer = *_transfer;
    transfer.easy = curl.easy_init();
    transfer.multi = curl.multi_init();
    CURL* easy = transfer.easy;
    curl.easy_setopt(easy, CURLOPT_URL, _options.url.c_str());
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is therefore reported as the response itself, with its 3xx status.
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_options.responseTimeout.count()));
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    // Start 100 and end 199 ask for "100-199"; an end below the start asks for "100-", the rest of
    // the resource. A negative start sends no range.
    if (_options.rangeStart >= 0) {
        std::string range = std::to_string(_options.rangeStart) + "-";
        if (_options.rangeEnd >= _options.rangeStart) {
            range += std::to_string(_options.rangeEnd);
        }
        curl.easy_setopt(easy, CURLOPT_RANGE, range.c_str());
    }
    if (!_options.keepAlive) {
        // The header asks the server to close the connection, and the option below closes it on
        // this side. The list is kept in the Transfer because it must last as long as the handle.
        transfer.requestHeaders = curl.slist_append(nullptr, "Connection: close");
        curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.requestHeaders);
        curl.easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    }
    curl.multi_add_handle(transfer.multi, easy);
    if (!PumpUntil([&transfer] { return transfer.headersDone; }, _options.responseTimeout)) {
        _error = "The server sent no response in time.";
        _transfer.reset();
        return false;
    }
    long code = 0;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    // The transfer ended before any response came, for instance on a refused connection. A status
    // such as 404 does count as opened.
    if (code == 0) {
        _error = curl.easy_strerror(transfer.result);
        _transfer.reset();
        return false;
    }
    _statusCode = static_cast<int>(code);
    // A copy, so that the headers can still be asked for after Close.
    _headers = transfer.headers;
    return true;
}

std::string HttpBodyStream::Header(std::string_view name) const {
    std::string values;
    for (const auto& [key, value] : _headers) {
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) {
            // A repeated header is joined: values "a" and "b" give "a, b".
            values += (values.empty() ? "" : ", ") + value;
        }
    }
    return values;
}

std::int64_t HttpBodyStream::ContentLength() const {
    const std::string length = Header("Content-Length");
    // Repeated lengths arrive joined, as in "5, 5", and the comma makes them count as unknown.
    if (length.empty() ||
        !std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stoll(length);
}

int HttpBodyStream::Read(std::uint8_t* buffer, int count) {
    if (!_transfer || count <= 0) {
        return 0;
    }
    // A failure is final: later reads throw the same message again until Close, after which they
    // answer 0.
    if (!_failure.empty()) {
        throw IoError(_failure);
    }
    Transfer& transfer = *_transfer;
    if (transfer.Available() == 0 && transfer.paused) {
        // Cleared before the call, since libcurl may deliver data from within easy_pause and
        // OnBody may pause again; clearing it afterwards would lose that.
        transfer.paused = false;
        Web::Curl().easy_pause(transfer.easy, CURLPAUSE_CONT);
    }
    if (!PumpUntil([&transfer] { return transfer.Available() > 0; }, _options.readTimeout)) {
        _failure = "The server sent nothing more in time: " + _options.url;
        throw IoError(_failure);
    }
    // Nothing is left and the transfer is over. An error is raised only here, so bytes that came
    // in before it are still handed out.
    if (transfer.Available() == 0) {
        if (transfer.result != CURLE_OK) {
            _failure = std::string("The transfer failed: ") + Web::Curl().easy_strerror(transfer.result);
            throw IoError(_failure);
        }
        return 0;
    }
    // Gives what is there without waiting to fill the buffer: with 1000 bytes at hand, a request
    // for 4096 returns 1000.
    const auto size = std::min(transfer.Available(), static_cast<std::size_t>(count));
    std::memcpy(buffer, transfer.pending.data() + transfer.pendingStart, size);
    transfer.pendingStart += size;
    return static_cast<int>(size);
}

void HttpBodyStream::Close() {
    _transfer.reset();
}

} // namespace Engine
