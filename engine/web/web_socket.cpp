#include "web/web_socket.h"

#include "runtime/lifetime.h"
#include "scene/frame_loop.h"
#include "web/transfer_pool.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

namespace Engine::Web {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using PlainSocket = websocket::stream<beast::tcp_stream>;
using SecureSocket = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

constexpr auto ConnectTimeout = std::chrono::seconds(30);
constexpr auto UpgradeRequestTimeout = std::chrono::seconds(30);

/// Every socket's work, run a little at the start of every frame so that no frame waits for the network.
asio::io_context& Network() {
    static asio::io_context& network = []() -> asio::io_context& {
        asio::io_context& context = Immortal<asio::io_context>();
        FrameLoop::On(FramePhase::Begin) += [&context] {
            context.restart();
            context.poll();
        };
        return context;
    }();
    return network;
}

struct Address {
    bool isSecure = false;
    std::string host;
    std::string port;
    std::string target;
};

/// Splits "scheme://host[:port]/target", whose scheme must be `plainScheme` or `secureScheme`.
Address ParseAddress(const std::string& url, std::string_view plainScheme, std::string_view secureScheme) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        throw std::invalid_argument("no scheme in \"" + url + "\"");
    }
    Address address;
    const std::string scheme = url.substr(0, schemeEnd);
    if (scheme == secureScheme) {
        address.isSecure = true;
    } else if (scheme != plainScheme) {
        throw std::invalid_argument("unsupported scheme in \"" + url + "\"");
    }
    const std::size_t hostStart = schemeEnd + 3;
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string authority =
        url.substr(hostStart, hostEnd == std::string::npos ? hostEnd : hostEnd - hostStart);
    address.target = hostEnd == std::string::npos ? "/" : url.substr(hostEnd);
    if (address.target.front() != '/') {
        address.target.insert(0, "/");
    }
    std::size_t portStart = std::string::npos;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) {
            throw std::invalid_argument("unclosed host in \"" + url + "\"");
        }
        address.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') {
                throw std::invalid_argument("malformed host in \"" + url + "\"");
            }
            portStart = close + 2;
        }
    } else {
        const std::size_t colon = authority.find(':');
        address.host = authority.substr(0, colon);
        if (colon != std::string::npos) {
            portStart = colon + 1;
        }
    }
    if (address.host.empty() || address.host.find_first_of(" @\\") != std::string::npos) {
        throw std::invalid_argument("malformed host in \"" + url + "\"");
    }
    address.port = address.isSecure ? "443" : "80";
    if (portStart != std::string::npos) {
        address.port = authority.substr(portStart);
        const bool isNumber = !address.port.empty() && address.port.size() <= 5 &&
                              address.port.find_first_not_of("0123456789") == std::string::npos;
        if (!isNumber || std::stoi(address.port) == 0 || std::stoi(address.port) > 65535) {
            throw std::invalid_argument("malformed port in \"" + url + "\"");
        }
    }
    return address;
}

/// Keeps a socket out of the processes that this one starts, where it would outlive its closing here.
void KeepFromChildren(int handle) {
    fcntl(handle, F_SETFD, fcntl(handle, F_GETFD) | FD_CLOEXEC);
}

std::string Describe(const boost::system::error_code& error) {
    return error.message().empty() ? "error " + std::to_string(error.value()) : error.message();
}

} // namespace

struct WebSocket::State : std::enable_shared_from_this<State> {
    std::variant<std::monostate, std::unique_ptr<PlainSocket>, std::unique_ptr<SecureSocket>> socket;
    std::optional<asio::ssl::context> tls;
    tcp::resolver resolver{Network()};
    bool isAborted = false;

    /// Runs `use` with the socket; false when there is none yet.
    template <class Use>
    bool With(Use use) {
        if (auto* plain = std::get_if<std::unique_ptr<PlainSocket>>(&socket)) {
            use(**plain);
            return true;
        }
        if (auto* secure = std::get_if<std::unique_ptr<SecureSocket>>(&socket)) {
            use(**secure);
            return true;
        }
        return false;
    }

    /// An operation that cannot start fails in the next poll, like one that started and failed.
    void FailLater(std::function<void()> fail) { asio::post(Network(), std::move(fail)); }

    void Connect(const Address& address, Done done);
    template <class Socket>
    void Upgrade(Socket& socket, const Address& address, Done done);
};

void WebSocket::State::Connect(const Address& address, Done done) {
    resolver.async_resolve(
        address.host, address.port,
        [self = shared_from_this(), address, done = std::move(done)](const boost::system::error_code& error,
                                                                     tcp::resolver::results_type found) {
            if (error || self->isAborted) {
                done(error ? Describe(error) : "aborted");
                return;
            }
            self->With([&](auto& socket) {
                beast::get_lowest_layer(socket).expires_after(ConnectTimeout);
                beast::get_lowest_layer(socket).async_connect(
                    found, [self, address, done, &socket](const boost::system::error_code& connectError,
                                                          const tcp::endpoint&) {
                        if (connectError) {
                            done(Describe(connectError));
                            return;
                        }
                        KeepFromChildren(beast::get_lowest_layer(socket).socket().native_handle());
                        self->Upgrade(socket, address, done);
                    });
            });
        });
}

template <class Socket>
void WebSocket::State::Upgrade(Socket& socket, const Address& address, Done done) {
    auto handshake = [self = shared_from_this(), address, done, &socket] {
        beast::get_lowest_layer(socket).expires_never();
        socket.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        socket.binary(true);
        socket.async_handshake(address.host + ":" + address.port, address.target,
                               [self, done](const boost::system::error_code& error) {
                                   done(error ? Describe(error) : std::string());
                               });
    };
    if constexpr (std::is_same_v<Socket, SecureSocket>) {
        SSL* connection = socket.next_layer().native_handle();
        if (SSL_set_tlsext_host_name(connection, address.host.c_str()) != 1) {
            done("the server name cannot be set");
            return;
        }
        socket.next_layer().set_verify_mode(asio::ssl::verify_peer);
        socket.next_layer().set_verify_callback(asio::ssl::host_name_verification(address.host));
        socket.next_layer().async_handshake(
            asio::ssl::stream_base::client,
            [done, handshake = std::move(handshake)](const boost::system::error_code& error) {
                if (error) {
                    done(Describe(error));
                    return;
                }
                handshake();
            });
    } else {
        handshake();
    }
}

WebSocket::WebSocket() : _state(std::make_shared<State>()) {}

WebSocket::WebSocket(std::shared_ptr<State> state) : _state(std::move(state)) {}

WebSocket::~WebSocket() {
    Abort();
}

void WebSocket::ConnectAsync(const std::string& url, Done done) {
    const Address address = ParseAddress(url, "ws", "wss");
    if (_state->isAborted || !std::holds_alternative<std::monostate>(_state->socket)) {
        _state->FailLater([done = std::move(done)] { done("the socket cannot connect again"); });
        return;
    }
    if (address.isSecure) {
        _state->tls.emplace(asio::ssl::context::tls_client);
        const std::string& trusted = TransferPool::TrustedCertificatesFile();
        boost::system::error_code error;
        if (trusted.empty()) {
            _state->tls->set_default_verify_paths(error);
        } else {
            _state->tls->load_verify_file(trusted, error);
        }
        _state->socket = std::make_unique<SecureSocket>(Network(), *_state->tls);
    } else {
        _state->socket = std::make_unique<PlainSocket>(Network());
    }
    _state->Connect(address, std::move(done));
}

void WebSocket::ReceiveAsync(std::span<std::uint8_t> into, Received done) {
    const bool started = !_state->isAborted && _state->With([&](auto& socket) {
        socket.async_read_some(
            asio::buffer(into.data(), into.size()),
            [self = _state, done, &socket](const boost::system::error_code& error, std::size_t count) {
                if (error == websocket::error::closed) {
                    done({}, {0, true, WebSocketMessageType::Close});
                    return;
                }
                if (error) {
                    done(Describe(error), {});
                    return;
                }
                const auto type =
                    socket.got_text() ? WebSocketMessageType::Text : WebSocketMessageType::Binary;
                done({}, {count, socket.is_message_done(), type});
            });
    });
    if (!started) {
        _state->FailLater([done = std::move(done)] { done("the socket is not connected", {}); });
    }
}

void WebSocket::SendAsync(ByteView message, Done done) {
    const bool started = !_state->isAborted && _state->With([&](auto& socket) {
        socket.binary(true);
        socket.async_write(asio::buffer(message.data(), message.size()),
                           [self = _state, done](const boost::system::error_code& error, std::size_t) {
                               done(error ? Describe(error) : std::string());
                           });
    });
    if (!started) {
        _state->FailLater([done = std::move(done)] { done("the socket is not connected"); });
    }
}

void WebSocket::CloseAsync(int status, const std::string& description, Done done) {
    const bool started = !_state->isAborted && _state->With([&](auto& socket) {
        const websocket::close_reason reason(static_cast<websocket::close_code>(status), description);
        socket.async_close(reason, [self = _state, done](const boost::system::error_code& error) {
            done(error ? Describe(error) : std::string());
        });
    });
    if (!started) {
        _state->FailLater([done = std::move(done)] { done("the socket is not connected"); });
    }
}

void WebSocket::Abort() {
    if (_state->isAborted) {
        return;
    }
    _state->isAborted = true;
    _state->resolver.cancel();
    _state->With([](auto& socket) {
        boost::system::error_code ignored;
        beast::get_lowest_layer(socket).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(socket).close();
    });
}

struct WebSocketListener::State : std::enable_shared_from_this<State> {
    struct Prefix {
        std::string host;
        std::string port;
        std::string path;
    };
    struct Outcome {
        std::string error;
        std::unique_ptr<WebSocket> socket;
    };
    /// A request being read and upgraded.
    struct Upgrading {
        explicit Upgrading(tcp::socket socket) : stream(std::move(socket)) {}

        beast::tcp_stream stream;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
    };

    std::vector<Prefix> prefixes;
    std::vector<std::unique_ptr<tcp::acceptor>> acceptors;
    std::deque<Outcome> outcomes;
    std::deque<Accepted> waiting;
    bool isListening = false;

    void Accept(tcp::acceptor& acceptor);
    void Upgrade(const std::shared_ptr<Upgrading>& upgrading);
    bool IsUnderPrefix(std::string_view target) const;
    void Deliver(Outcome outcome);
};

void WebSocketListener::State::Accept(tcp::acceptor& acceptor) {
    acceptor.async_accept(
        [self = shared_from_this(), &acceptor](const boost::system::error_code& error, tcp::socket socket) {
            if (!self->isListening) {
                return;
            }
            if (error) {
                self->Deliver({Describe(error), nullptr});
            } else {
                KeepFromChildren(socket.native_handle());
                self->Upgrade(std::make_shared<Upgrading>(std::move(socket)));
            }
            self->Accept(acceptor);
        });
}

void WebSocketListener::State::Upgrade(const std::shared_ptr<Upgrading>& upgrading) {
    upgrading->stream.expires_after(UpgradeRequestTimeout);
    http::async_read(
        upgrading->stream, upgrading->buffer, upgrading->request,
        [self = shared_from_this(), upgrading](const boost::system::error_code& error, std::size_t) {
            if (!self->isListening) {
                return;
            }
            if (error) {
                self->Deliver({Describe(error), nullptr});
                return;
            }
            if (!websocket::is_upgrade(upgrading->request) ||
                !self->IsUnderPrefix(upgrading->request.target())) {
                auto answer = std::make_shared<http::response<http::string_body>>(
                    http::status::not_found, upgrading->request.version());
                answer->set(http::field::connection, "close");
                answer->prepare_payload();
                http::async_write(upgrading->stream, *answer,
                                  [upgrading, answer](const boost::system::error_code&, std::size_t) {});
                self->Deliver(
                    {"not a WebSocket upgrade under a prefix: " + std::string(upgrading->request.target()),
                     nullptr});
                return;
            }
            auto state = std::make_shared<WebSocket::State>();
            auto& socket = *state->socket.emplace<std::unique_ptr<PlainSocket>>(
                std::make_unique<PlainSocket>(std::move(upgrading->stream)));
            beast::get_lowest_layer(socket).expires_never();
            socket.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
            socket.binary(true);
            socket.async_accept(upgrading->request,
                                [self, state](const boost::system::error_code& acceptError) {
                                    if (!self->isListening) {
                                        return;
                                    }
                                    if (acceptError) {
                                        self->Deliver({Describe(acceptError), nullptr});
                                        return;
                                    }
                                    self->Deliver({{}, std::unique_ptr<WebSocket>(new WebSocket(state))});
                                });
        });
}

bool WebSocketListener::State::IsUnderPrefix(std::string_view target) const {
    for (const Prefix& prefix : prefixes) {
        if (target.starts_with(prefix.path) || std::string(target) + "/" == prefix.path) {
            return true;
        }
    }
    return false;
}

void WebSocketListener::State::Deliver(Outcome outcome) {
    if (waiting.empty()) {
        outcomes.push_back(std::move(outcome));
        return;
    }
    Accepted done = std::move(waiting.front());
    waiting.pop_front();
    done(outcome.error, std::move(outcome.socket));
}

WebSocketListener::WebSocketListener() : _state(std::make_shared<State>()) {}

WebSocketListener::~WebSocketListener() {
    Stop();
}

void WebSocketListener::AddPrefix(const std::string& prefix) {
    std::string url = prefix;
    for (const std::string_view anyHost : {"://+", "://*"}) {
        if (const std::size_t at = url.find(anyHost); at != std::string::npos) {
            url.replace(at, anyHost.size(), "://0.0.0.0");
        }
    }
    const Address address = ParseAddress(url, "http", "https");
    if (address.isSecure) {
        throw std::invalid_argument("this listener speaks http only: \"" + prefix + "\"");
    }
    std::string path = address.target.substr(0, address.target.find_first_of("?#"));
    if (!path.ends_with('/')) {
        path += '/';
    }
    _state->prefixes.push_back({address.host, address.port, path});
}

void WebSocketListener::Start() {
    if (_state->isListening) {
        return;
    }
    std::vector<std::unique_ptr<tcp::acceptor>> acceptors;
    std::vector<tcp::endpoint> bound;
    for (const State::Prefix& prefix : _state->prefixes) {
        boost::system::error_code error;
        const auto addressOf =
            asio::ip::make_address(prefix.host == "localhost" ? "127.0.0.1" : prefix.host, error);
        if (error) {
            throw WebSocketListenerError("cannot listen on \"" + prefix.host + "\": " + Describe(error),
                                         false);
        }
        const tcp::endpoint endpoint(addressOf, static_cast<std::uint16_t>(std::stoi(prefix.port)));
        if (std::find(bound.begin(), bound.end(), endpoint) != bound.end()) {
            continue;
        }
        auto acceptor = std::make_unique<tcp::acceptor>(Network());
        acceptor->open(endpoint.protocol(), error);
        if (!error) {
            KeepFromChildren(acceptor->native_handle());
            acceptor->set_option(asio::socket_base::reuse_address(true), error);
        }
        if (!error) {
            acceptor->bind(endpoint, error);
        }
        if (!error) {
            acceptor->listen(asio::socket_base::max_listen_connections, error);
        }
        if (error) {
            const bool isAccessDenied =
                error == asio::error::access_denied || error == asio::error::no_permission;
            throw WebSocketListenerError("cannot listen on " + prefix.host + ":" + prefix.port + ": " +
                                             Describe(error),
                                         isAccessDenied);
        }
        bound.push_back(endpoint);
        acceptors.push_back(std::move(acceptor));
    }
    _state->acceptors = std::move(acceptors);
    _state->isListening = true;
    for (const auto& acceptor : _state->acceptors) {
        _state->Accept(*acceptor);
    }
}

void WebSocketListener::AcceptAsync(Accepted done) {
    if (!_state->isListening) {
        asio::post(Network(), [done = std::move(done)] { done("the listener is not listening", nullptr); });
        return;
    }
    if (!_state->outcomes.empty()) {
        auto outcome = std::make_shared<State::Outcome>(std::move(_state->outcomes.front()));
        _state->outcomes.pop_front();
        asio::post(Network(),
                   [done = std::move(done), outcome] { done(outcome->error, std::move(outcome->socket)); });
        return;
    }
    _state->waiting.push_back(std::move(done));
}

void WebSocketListener::Stop() {
    if (!_state->isListening) {
        return;
    }
    _state->isListening = false;
    for (const auto& acceptor : _state->acceptors) {
        boost::system::error_code ignored;
        acceptor->close(ignored);
    }
    _state->acceptors.clear();
    _state->outcomes.clear();
    for (Accepted& done : std::exchange(_state->waiting, {})) {
        asio::post(Network(), [done = std::move(done)] { done("the listener has stopped", nullptr); });
    }
}

bool WebSocketListener::IsListening() const {
    return _state->isListening;
}

} // namespace Engine::Web
