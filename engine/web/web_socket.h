#pragma once

#include "runtime/bytes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

namespace Engine::Web {

enum class WebSocketMessageType { Text, Binary, Close };

/// What one receive brought: part of a message, or its end.
struct WebSocketReceiveResult {
    std::size_t count = 0;
    bool endOfMessage = false;
    WebSocketMessageType messageType = WebSocketMessageType::Binary;
};

/// A WebSocket, connected out to a "ws://" or "wss://" address or accepted by a `WebSocketListener`. At most
/// one receive, one send and one close are pending at a time. Operations are started on the main thread and
/// complete there, in the network poll at the start of a later frame; an empty error text means success.
/// "wss://" checks the server's certificate and its name against the address. `Abort` ends every pending
/// operation with an error, and every later one fails in the next poll.
class WebSocket {
public:
    using Done = std::function<void(const std::string& error)>;
    using Received = std::function<void(const std::string& error, WebSocketReceiveResult result)>;

    /// A client socket, not yet connected.
    WebSocket();
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    /// Checks the address first: a malformed one throws `std::invalid_argument` and starts nothing.
    void ConnectAsync(const std::string& url, Done done);
    /// Fills part of `into`, which must stay valid until the callback runs. A close from the peer completes
    /// with the type `Close` and no error.
    void ReceiveAsync(std::span<std::uint8_t> into, Received done);
    /// One whole binary message. The bytes must stay valid until the callback runs.
    void SendAsync(ByteView message, Done done);
    /// Sends a close message with the status and description, and waits for the peer's.
    void CloseAsync(int status, const std::string& description, Done done);
    void Abort();

    /// What the source file keeps of a socket.
    struct State;

private:
    friend class WebSocketListener;
    explicit WebSocket(std::shared_ptr<State> state);

    std::shared_ptr<State> _state;
};

/// Why a listener could not start.
class WebSocketListenerError : public std::runtime_error {
public:
    WebSocketListenerError(const std::string& message, bool isAccessDenied)
        : std::runtime_error(message), _isAccessDenied(isAccessDenied) {}

    /// The system refused the address to this process.
    bool IsAccessDenied() const { return _isAccessDenied; }

private:
    bool _isAccessDenied;
};

/// Accepts WebSocket upgrades of HTTP requests under URL prefixes such as "http://127.0.0.1:8080/game/"
/// ("+" or "*" as the host listens on every address). A request under no prefix, or that is no upgrade, is
/// answered 404 and fails that accept. Main thread only, like `WebSocket`.
class WebSocketListener {
public:
    using Accepted = std::function<void(const std::string& error, std::unique_ptr<WebSocket> socket)>;

    WebSocketListener();
    ~WebSocketListener();
    WebSocketListener(const WebSocketListener&) = delete;
    WebSocketListener& operator=(const WebSocketListener&) = delete;

    /// A malformed prefix throws `std::invalid_argument`.
    void AddPrefix(const std::string& prefix);
    /// Listens on every prefix's address. Throws `WebSocketListenerError` when one cannot be bound.
    void Start();
    /// The callback runs once, for the next upgraded connection or a failed one.
    void AcceptAsync(Accepted done);
    /// Stops listening; a pending accept completes with an error. Accepted sockets live on.
    void Stop();
    bool IsListening() const;

    /// What the source file keeps of a listener.
    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace Engine::Web
