#pragma once

#include "net/local_servers.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

/// Bytes that neither compress nor repeat, the same for a seed.
inline std::string RandomText(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string text(size, '\0');
    for (char& c : text) {
        c = static_cast<char>(random());
    }
    return text;
}

/// A zip end record without entries, followed by its comment.
inline std::string ZipEndRecord(const std::string& comment) {
    std::string record = "PK\x05\x06" + std::string(16, '\0');
    record.push_back(static_cast<char>(comment.size() & 0xFF));
    record.push_back(static_cast<char>(comment.size() >> 8));
    return record + comment;
}

/// Inclusive byte offsets.
struct ByteSpan {
    std::int64_t first;
    std::int64_t last;
    bool operator==(const ByteSpan&) const = default;
    auto operator<=>(const ByteSpan&) const = default;
};

/// Serves one file with byte ranges, noting each range asked for; with a pause, it sends the body in chunks
/// of `chunk` bytes with the pause after each. With `cutAfter`, it hangs up once it has sent that many bytes
/// of a body.
class RangeServer {
public:
    explicit RangeServer(std::string content, std::size_t chunk = 0,
                         std::chrono::milliseconds pause = std::chrono::milliseconds(0),
                         std::size_t cutAfter = 0)
        : _content(std::move(content)),
          _chunk(chunk),
          _pause(pause),
          _cutAfter(cutAfter),
          _server([this](ScriptedConnection& connection) { Serve(connection); }) {}

    std::string Url() const { return _server.Url("/package.zip"); }

    /// The ranges asked for since the last call.
    std::vector<ByteSpan> TakeRanges() {
        const std::lock_guard lock(_lock);
        return std::exchange(_ranges, {});
    }

private:
    void Serve(ScriptedConnection& connection) {
        ReceivedRequest request;
        if (!connection.ReadRequest(request)) {
            return;
        }
        const std::string range = request.headers["range"];
        ByteSpan span{0, static_cast<std::int64_t>(_content.size()) - 1};
        if (range.starts_with("bytes=")) {
            span.first = std::stoll(range.substr(6));
            if (const std::string tail = range.substr(range.find('-') + 1); !tail.empty()) {
                span.last = std::stoll(tail);
            }
        }
        {
            const std::lock_guard lock(_lock);
            _ranges.push_back(span);
        }
        connection.Send("HTTP/1.1 206 Partial\r\nContent-Type: application/zip\r\nContent-Length: " +
                        std::to_string(span.last - span.first + 1) + "\r\nContent-Range: bytes " +
                        std::to_string(span.first) + "-" + std::to_string(span.last) + "/" +
                        std::to_string(_content.size()) + "\r\n\r\n");
        if (_cutAfter > 0) {
            span.last = std::min(span.last, span.first + static_cast<std::int64_t>(_cutAfter) - 1);
        }
        const std::int64_t chunk =
            _chunk > 0 ? static_cast<std::int64_t>(_chunk) : span.last - span.first + 1;
        for (std::int64_t at = span.first; at <= span.last; at += chunk) {
            const auto size = static_cast<std::size_t>(std::min(chunk, span.last - at + 1));
            connection.Send(std::string_view(_content).substr(static_cast<std::size_t>(at), size));
            std::this_thread::sleep_for(_pause);
        }
    }

    std::string _content;
    std::size_t _chunk;
    std::chrono::milliseconds _pause;
    std::size_t _cutAfter;
    std::mutex _lock;
    std::vector<ByteSpan> _ranges;
    ScriptedServer _server;
};

} // namespace Testing
