/*
 * Serves files over HTTP while breaking the answer in one chosen way, so that a client's handling
 * of bad servers can be tested. The way and the file are both in the path: `Url` builds it,
 * `Serve` takes it apart again, and `Misbehave` sends the matching answer. What was sent is
 * recorded through `Note` and read back with `Answers`, both under one lock because requests are
 * served while a test is running. A redirect or a 404 leaves no record.
 */
#include "net/hostile_server.h"

#include <thread>

namespace Testing {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t CutAt = 50'000;
constexpr int DripBytes = 3;
constexpr std::int64_t OtherRangeShift = 1000;
constexpr std::size_t HugeHeaderBytes = 300'000;
/// Past every client time-out that a test waits for, so that a stall ends by the client hanging up.
constexpr auto StallLimit = 40s;

struct Span {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

/// The span a range header asks for, or the whole file.
Span Asked(const std::string& range, std::int64_t size) {
    Span span{0, size - 1};
    if (range.starts_with("bytes=")) {
        // `bytes=100-199` gives 100, as `stoll` stops at the dash, and then 199; `bytes=100-` has
        // an empty tail and runs to the end of the file. The last position is inclusive and
        // limited to the file, while the first has to be given.
        span.first = std::stoll(range.substr(6));
        if (const std::string tail = range.substr(range.find('-') + 1); !tail.empty()) {
            span.last = std::min<std::int64_t>(std::stoll(tail), size - 1);
        }
    }
    return span;
}

// `extra` must consist of whole lines that each end in CRLF, because the blank line that closes
// the header follows it directly.
std::string Head(int code, std::int64_t length, const std::string& extra = {}) {
    return "HTTP/1.1 " + std::to_string(code) + (code == 206 ? " Partial Content" : " OK") +
           "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(length) +
           "\r\n" + extra + "\r\n";
}

std::string RangeHeader(Span span, std::int64_t size) {
    return "Content-Range: bytes " + std::to_string(span.first) + "-" + std::to_string(span.last) + "/" +
           std::to_string(size) + "\r\n";
}

} // namespace

// The name is a path segment that `Url` writes and `Serve` compares, so it must be unique and
// contain no slash.
std::string_view HostileServer::NameOf(Case way) {
    switch (way) {
    case Case::Cut:
        return "cut";
    case Case::Stall:
        return "stall";
    case Case::Drip:
        return "drip";
    case Case::Reset:
        return "reset";
    case Case::WrongLength:
        return "wrong-length";
    case Case::WholeFile:
        return "whole-file";
    case Case::OtherRange:
        return "other-range";
    case Case::RedirectLoop:
        return "redirect-loop";
    case Case::HugeHeader:
        return "huge-header";
    }
    return {};
}

std::string_view HostileServer::WhatItDoes(Case way) {
    switch (way) {
    case Case::Cut:
        return "hangs up after 50,000 body bytes (or half a smaller body)";
    case Case::Stall:
        return "sends half the body, then nothing";
    case Case::Drip:
        return "drips 3 bytes, one a second, then hangs up";
    case Case::Reset:
        return "sends half the body, then a reset";
    case Case::WrongLength:
        return "promises 1,000 bytes more than it sends";
    case Case::WholeFile:
        return "answers 200 with the whole file to a range";
    case Case::OtherRange:
        return "answers 206 with a range 1,000 bytes on";
    case Case::RedirectLoop:
        return "redirects to itself";
    case Case::HugeHeader:
        return "sends a 300 KB header";
    }
    return {};
}

// The callback works on this object's files, answers and lock, so they have to outlive every
// connection it serves.
HostileServer::HostileServer(std::map<std::string, std::string> files)
    : _files(std::move(files)), _server([this](ScriptedConnection& connection) { Serve(connection); }) {}

std::string HostileServer::Url(Case way, std::string_view file) const {
    return _server.Url("/" + std::string(NameOf(way)) + "/" + std::string(file));
}

std::vector<HostileServer::Answer> HostileServer::Answers(Case way, std::string_view file) {
    const std::lock_guard lock(_lock);
    // Returns a copy made under the lock. Asking for a pair that was not served yet adds an empty
    // list, which is why the method is not const.
    return _answers[{way, std::string(file)}];
}

void HostileServer::Note(Case way, const std::string& file, std::int64_t first, std::int64_t sent) {
    const std::lock_guard lock(_lock);
    _answers[{way, file}].push_back({first, sent});
}

void HostileServer::Serve(ScriptedConnection& connection) {
    ReceivedRequest request;
    if (!connection.ReadRequest(request)) {
        return;
    }
    // `/cut/a/b.bin` splits into `cut` and `a/b.bin`, as only the first slash after the leading
    // one counts. Without a second slash both parts are empty and the request ends in the 404.
    const std::size_t slash = request.path.find('/', 1);
    const std::string name = request.path.substr(1, slash == std::string::npos ? 0 : slash - 1);
    const std::string file = slash == std::string::npos ? std::string() : request.path.substr(slash + 1);
    for (const Case way : AllCases) {
        if (NameOf(way) == name && _files.contains(file)) {
            Misbehave(connection, way, file, request.headers["range"]);
            return;
        }
    }
    connection.Respond(404, "");
}

void HostileServer::Misbehave(ScriptedConnection& connection, Case way, const std::string& file,
                              const std::string& range) {
    const std::string& content = _files.at(file);
    const auto size = static_cast<std::int64_t>(content.size());
    const Span span = Asked(range, size);
    const std::int64_t length = span.last - span.first + 1;
    // Runs from the first requested byte to the end of the file, not to the end of the span, so
    // the senders below limit the count themselves.
    const std::string_view body = std::string_view(content).substr(static_cast<std::size_t>(span.first));
    const int code = range.empty() ? 200 : 206;
    const std::string head = Head(code, length, range.empty() ? std::string() : RangeHeader(span, size));
    // The record is made after the send but before the caller cuts or resets the connection, so a
    // client that has seen the hang-up finds it in `Answers`. It counts bytes handed to the
    // connection, not bytes received.
    const auto sendPart = [&](std::int64_t count) {
        connection.Send(body.substr(0, static_cast<std::size_t>(count)));
        Note(way, file, span.first, count);
    };
    switch (way) {
    case Case::Cut:
        connection.Send(head);
        // The header has promised the full length: of 80,000 bytes 40,000 are sent, of 200,000
        // only 50,000.
        sendPart(std::min(CutAt, length / 2));
        connection.Cut();
        return;
    case Case::Stall:
        connection.Send(head);
        sendPart(length / 2);
        connection.WaitForHangUp(StallLimit);
        return;
    case Case::Drip:
        connection.Send(head);
        // The length check keeps a body of one or two bytes from being overrun. The record follows
        // only after the last pause, about three seconds in for a longer body.
        for (int index = 0; index < DripBytes && index < length; ++index) {
            connection.Send(body.substr(static_cast<std::size_t>(index), 1));
            std::this_thread::sleep_for(1s);
        }
        Note(way, file, span.first, std::min<std::int64_t>(DripBytes, length));
        connection.Cut();
        return;
    case Case::Reset:
        connection.Send(head);
        sendPart(length / 2);
        connection.Reset();
        return;
    case Case::WrongLength:
        // A 5,000 byte answer announces 6,000, while the content range still names the true span.
        // The cut after the body is what ends the client's wait for the rest.
        connection.Send(Head(code, length + OtherRangeShift,
                             range.empty() ? std::string() : RangeHeader({span.first, span.last}, size)));
        sendPart(length);
        connection.Cut();
        return;
    case Case::WholeFile:
        connection.Send(Head(200, size));
        connection.Send(content);
        // Recorded from offset 0 whatever range was asked for, since the body starts at the
        // beginning of the file.
        Note(way, file, 0, size);
        return;
    case Case::OtherRange: {
        // For a file of 10,000 bytes, `bytes=2000-` is answered with 3000 to 9999, and header and
        // body agree on that. The limit keeps the shifted start from passing the last byte of a
        // short file.
        const Span other{std::min(span.first + OtherRangeShift, size - 1), span.last};
        connection.Send(Head(206, other.last - other.first + 1, RangeHeader(other, size)));
        connection.Send(std::string_view(content).substr(
            static_cast<std::size_t>(other.first), static_cast<std::size_t>(other.last - other.first + 1)));
        Note(way, file, other.first, other.last - other.first + 1);
        return;
    }
    case Case::RedirectLoop:
        // The location is the path just requested, so following it brings the same answer until
        // the client gives up.
        connection.Send("HTTP/1.1 302 Found\r\nLocation: /" + std::string(NameOf(way)) + "/" + file +
                        "\r\nContent-Length: 0\r\n\r\n");
        return;
    case Case::HugeHeader:
        // Apart from the filler line the answer is correct and complete, so a client that accepts
        // the header gets the right body.
        connection.Send(Head(code, length,
                             "X-Filler: " + std::string(HugeHeaderBytes, 'a') + "\r\n" +
                                 (range.empty() ? std::string() : RangeHeader(span, size))));
        sendPart(length);
        return;
    }
}

} // namespace Testing
