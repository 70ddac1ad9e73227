#pragma once

#include "runtime/bytes.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// One GET whose body is read as it arrives, blocking the calling thread: for workers that download into
/// files. It follows no redirect, so the caller sees and bounds them. Only http and https are spoken, and
/// certificates are checked. One thread at a time may use an object; any thread may make one.
class HttpBodyStream {
public:
    struct Options {
        std::string url;
        /// A byte range from `rangeStart`, to `rangeEnd` inclusive or, when it is below `rangeStart`, to the
        /// end; none when `rangeStart` is below 0.
        std::int64_t rangeStart = -1;
        std::int64_t rangeEnd = -1;
        /// For the status and headers, and then for each wait for more of the body.
        std::chrono::milliseconds responseTimeout{8000};
        std::chrono::milliseconds readTimeout{8000};
        bool keepAlive = false;
    };

    explicit HttpBodyStream(Options options);
    HttpBodyStream(const HttpBodyStream&) = delete;
    HttpBodyStream& operator=(const HttpBodyStream&) = delete;
    ~HttpBodyStream();

    /// Waits for the status and the headers. False when no response came; `Error` says why.
    bool Open();
    const std::string& Error() const { return _error; }

    int StatusCode() const { return _statusCode; }
    /// In the order they came, names as sent.
    const std::vector<std::pair<std::string, std::string>>& Headers() const { return _headers; }
    /// The values of a header, found without regard to case, joined with ", "; empty when absent.
    std::string Header(std::string_view name) const;
    /// -1 when the response does not say.
    std::int64_t ContentLength() const;

    /// Up to `count` bytes of the body; 0 only at its end. Bytes that arrived before a failure are still
    /// answered; then a broken transfer or a read that waits longer than the read time-out throws `IoError`,
    /// and so does every later read, at once.
    int Read(std::uint8_t* buffer, int count);
    /// Drops the connection; reading afterwards answers 0.
    void Close();

private:
    struct Transfer;

    /// Runs the transfer until the condition holds, it ends or the time is up. False when the time ran out.
    template <class Condition>
    bool PumpUntil(Condition condition, std::chrono::milliseconds timeout);

    Options _options;
    std::unique_ptr<Transfer> _transfer;
    std::string _error;
    std::string _failure;
    int _statusCode = 0;
    std::vector<std::pair<std::string, std::string>> _headers;
};

} // namespace Engine
