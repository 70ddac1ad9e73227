#include "net/local_servers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace Testing {
namespace {

sockaddr_in LoopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

bool Accepts(int port) {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = LoopbackAddress(port);
    const bool connected = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return connected;
}

std::string NginxConfig(const std::filesystem::path& folder, const std::filesystem::path& root, int http,
                        int https) {
    const std::string locations = R"(
        root )" + root.string() + R"(;
        gzip_static on;
        location ^~ /redirect/ { rewrite ^/redirect/(.*)$ /$1 redirect; }
        location ^~ /slow/ {
            limit_rate 2m;
            types {}
            default_type application/octet-stream;
            rewrite ^/slow/(.*)$ /$1 break;
        }
        location ~ [.](bin|zip|patch)$ { types {} default_type application/octet-stream; }
        location = /to-ftp { return 302 ftp://127.0.0.1/file.txt; }
        location = /echo-headers {
            default_type text/plain;
            return 200 "encoding=$http_accept_encoding;cookie=$http_cookie";
        }
        location = /set-cookie {
            add_header Set-Cookie "session=abc123; Path=/";
            default_type text/plain;
            return 200 "set";
        })";
    const std::string temp = (folder / "temp").string();
    return "daemon off;\nmaster_process off;\nworker_processes 1;\npid " + (folder / "nginx.pid").string() +
           ";\nerror_log " + (folder / "error.log").string() +
           ";\nevents { worker_connections 256; }\nhttp {\n" +
           "    access_log off;\n    client_body_temp_path " + temp + "/body;\n    proxy_temp_path " + temp +
           "/proxy;\n    fastcgi_temp_path " + temp + "/fastcgi;\n    uwsgi_temp_path " + temp +
           "/uwsgi;\n    scgi_temp_path " + temp + "/scgi;\n    types { text/plain txt; }\n" +
           "    server { listen 127.0.0.1:" + std::to_string(http) + ";" + locations + "\n    }\n" +
           "    server { listen 127.0.0.1:" + std::to_string(https) + " ssl;\n        ssl_certificate " +
           (folder / "server.crt").string() + ";\n        ssl_certificate_key " +
           (folder / "server.key").string() + ";" + locations + "\n    }\n}\n";
}

} // namespace

int FreeLoopbackPort() {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LoopbackAddress(0);
    bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

NginxServer::NginxServer() : _root(_folder / "root") {
    std::filesystem::create_directories(_root);
    std::filesystem::create_directories(_folder / "temp");
    const CommandResult certificate =
        RunCommand("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost"
                   " -addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout " +
                   (_folder / "server.key").string() + " -out " + Certificate().string());
    if (certificate.exitCode != 0) {
        throw std::runtime_error("openssl: " + certificate.output);
    }
    _httpPort = FreeLoopbackPort();
    // A port that was just let go of may be handed out again.
    do {
        _httpsPort = FreeLoopbackPort();
    } while (_httpsPort == _httpPort);
    WriteFile(_folder / "nginx.conf", NginxConfig(_folder.Path(), _root, _httpPort, _httpsPort));

    const std::string config = (_folder / "nginx.conf").string();
    const std::string prefix = _folder.Path().string() + "/";
    _pid = fork();
    if (_pid == 0) {
        execlp("nginx", "nginx", "-q", "-p", prefix.c_str(), "-c", config.c_str(), nullptr);
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(Accepts(_httpPort) && Accepts(_httpsPort))) {
        if (std::chrono::steady_clock::now() > deadline || waitpid(_pid, nullptr, WNOHANG) != 0) {
            throw std::runtime_error("nginx did not start: " + ReadFile(_folder / "error.log"));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

NginxServer::~NginxServer() {
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
}

std::string NginxServer::HttpUrl(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(_httpPort) + std::string(path);
}

std::string NginxServer::HttpsUrl(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(_httpsPort) + std::string(path);
}

bool ScriptedConnection::ReadRequest(ReceivedRequest& request) {
    char buffer[16384];
    std::size_t headerEnd;
    while ((headerEnd = _pending.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t count = recv(_socket, buffer, sizeof buffer, 0);
        if (count <= 0) {
            return false;
        }
        _pending.append(buffer, count);
    }
    request = {};
    const std::string head = _pending.substr(0, headerEnd);
    std::size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    request.method = first.substr(0, first.find(' '));
    request.path = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
    while (lineEnd != std::string::npos && lineEnd < head.size()) {
        const std::size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line =
            head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            for (char& character : name) {
                character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
            }
            request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
        }
        lineEnd = next;
    }
    const std::size_t length =
        request.headers.contains("content-length") ? std::stoul(request.headers["content-length"]) : 0;
    _pending.erase(0, headerEnd + 4);
    while (_pending.size() < length) {
        const ssize_t count = recv(_socket, buffer, sizeof buffer, 0);
        if (count <= 0) {
            return false;
        }
        _pending.append(buffer, count);
    }
    request.body = _pending.substr(0, length);
    _pending.erase(0, length);
    return true;
}

void ScriptedConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        bytes.remove_prefix(sent);
    }
}

void ScriptedConnection::Respond(int code, std::string_view body,
                                 const std::map<std::string, std::string>& headers) {
    std::string response = "HTTP/1.1 " + std::to_string(code) +
                           " Scripted\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    for (const auto& [name, value] : headers) {
        response += name + ": " + value + "\r\n";
    }
    Send(response + "\r\n" + std::string(body));
}

void ScriptedConnection::Cut() {
    shutdown(_socket, SHUT_RDWR);
}

void ScriptedConnection::Reset() {
    const linger now{.l_onoff = 1, .l_linger = 0};
    setsockopt(_socket, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    _isReset = true;
}

void ScriptedConnection::WaitForHangUp(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    for (auto now = std::chrono::steady_clock::now(); now < deadline;
         now = std::chrono::steady_clock::now()) {
        pollfd waiting{.fd = _socket, .events = POLLIN, .revents = 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        if (poll(&waiting, 1, static_cast<int>(left.count()) + 1) > 0 &&
            recv(_socket, buffer, sizeof buffer, 0) <= 0) {
            return;
        }
    }
}

ScriptedServer::ScriptedServer(Script script) : _script(std::move(script)) {
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address = LoopbackAddress(0);
    bind(_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    listen(_listener, 128);
    _acceptor = std::thread([this] { Accept(); });
}

ScriptedServer::~ScriptedServer() {
    _isStopping = true;
    shutdown(_listener, SHUT_RDWR);
    _acceptor.join();
    {
        const std::lock_guard lock(_mutex);
        for (const int socket : _sockets) {
            shutdown(socket, SHUT_RDWR);
        }
    }
    for (std::thread& thread : _threads) {
        thread.join();
    }
    for (const int socket : _sockets) {
        close(socket);
    }
    close(_listener);
}

std::string ScriptedServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

void ScriptedServer::Accept() {
    while (!_isStopping) {
        const int socket = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            return;
        }
        const std::lock_guard lock(_mutex);
        _sockets.push_back(socket);
        ++_connections;
        _threads.emplace_back([this, socket] {
            const int open = ++_open;
            for (int most = _mostAtOnce; open > most && !_mostAtOnce.compare_exchange_weak(most, open);) {
            }
            ScriptedConnection connection(socket);
            _script(connection);
            --_open;
            if (!connection.IsReset()) {
                shutdown(socket, SHUT_WR);
                return;
            }
            const std::lock_guard lock(_mutex);
            std::erase(_sockets, socket);
            close(socket);
        });
    }
}

} // namespace Testing
