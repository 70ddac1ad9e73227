#pragma once

#include "support/folders.h"

#include <string>
#include <vector>

namespace Testing {

/// Debian's Python WebSocket library as the peer of the tests, on the loopback address: a server that
/// answers commands (see scripts/web_socket_peer.py), or a client of one of our servers. It stops with the
/// object.
class WebSocketPeer {
public:
    /// The address of a client peer.
    struct ClientOf {
        std::string url;
    };

    /// A ws:// server.
    WebSocketPeer();
    /// A wss:// server with the certificate and its key.
    WebSocketPeer(const std::filesystem::path& certificate, const std::filesystem::path& key);
    /// A client that connects to the address, sends "first" and answers every message M with "got:M".
    explicit WebSocketPeer(const ClientOf& client);
    WebSocketPeer(const WebSocketPeer&) = delete;
    WebSocketPeer& operator=(const WebSocketPeer&) = delete;
    ~WebSocketPeer();

    /// "ws://127.0.0.1:PORT/chat" (or "wss://...") for a server.
    std::string Url(std::string_view path = "/chat") const;
    /// A line for every message and every closed connection, so far.
    std::vector<std::string> Lines() const;

private:
    void Launch(const std::vector<std::string>& arguments, bool waitForPort);

    ScratchFolder _folder;
    bool _isSecure = false;
    int _port = 0;
    int _pid = 0;
};

} // namespace Testing
