#pragma once

#include "support/folders.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

/// The first free port on the loopback address at the time of asking.
int FreeLoopbackPort();

/// nginx on the loopback address, serving a folder over http and, with a self-signed certificate made for
/// 127.0.0.1 and localhost, over https. It stops with the object.
///
/// Besides the files: "/redirect/NAME" answers 302 to "/NAME", "/slow/NAME" serves "/NAME" as binary data at
/// 2 MB a second a connection, "/to-ftp" answers 302 to an ftp address, and
/// "/echo-headers" answers the request's "Accept-Encoding" and "Cookie" as text. Files ending in ".bin",
/// ".zip" and ".patch" are binary data, other files text. Files ending in ".gz" are sent gzip-encoded to
/// requests that accept it.
class NginxServer {
public:
    NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;
    ~NginxServer();

    /// The folder that is served.
    const std::filesystem::path& Root() const { return _root; }
    std::string HttpUrl(std::string_view path) const;
    std::string HttpsUrl(std::string_view path) const;
    /// The certificate, for a client that is to trust it.
    std::filesystem::path Certificate() const { return _folder / "server.crt"; }
    std::filesystem::path CertificateKey() const { return _folder / "server.key"; }

private:
    ScratchFolder _folder;
    std::filesystem::path _root;
    int _httpPort = 0;
    int _httpsPort = 0;
    int _pid = 0;
};

/// What a scripted server got.
struct ReceivedRequest {
    std::string method;
    std::string path;
    /// Names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
};

/// One TCP connection of a scripted server.
class ScriptedConnection {
public:
    explicit ScriptedConnection(int socket) : _socket(socket) {}

    /// Reads one request with its body. False when the peer went away first.
    bool ReadRequest(ReceivedRequest& request);
    void Send(std::string_view bytes);
    void Respond(int code, std::string_view body, const std::map<std::string, std::string>& headers = {});
    /// Closes without a word.
    void Cut();
    /// Hangs up with a reset once the script ends, dropping what the peer has not read yet.
    void Reset();
    bool IsReset() const { return _isReset; }
    /// Waits until the peer hangs up, for at most the limit.
    void WaitForHangUp(std::chrono::milliseconds limit);

private:
    int _socket;
    std::string _pending;
    bool _isReset = false;
};

/// A server on the loopback address whose every connection runs a script on a thread of its own, for
/// servers that are slow, hang or hang up. It counts the connections open at once. It stops with the
/// object, closing what is still open.
class ScriptedServer {
public:
    using Script = std::function<void(ScriptedConnection&)>;

    explicit ScriptedServer(Script script);
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;
    ~ScriptedServer();

    std::string Url(std::string_view path) const;
    int Port() const { return _port; }

    int ConnectionCount() const { return _connections; }
    int MostAtOnce() const { return _mostAtOnce; }
    /// Connections whose script is still running.
    int OpenCount() const { return _open; }

private:
    void Accept();

    Script _script;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _isStopping = false;
    std::atomic<int> _connections = 0;
    std::atomic<int> _open = 0;
    std::atomic<int> _mostAtOnce = 0;
    std::mutex _mutex;
    std::vector<int> _sockets;
    std::vector<std::thread> _threads;
    std::thread _acceptor;
};

} // namespace Testing
