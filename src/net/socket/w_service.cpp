/*
 * Makes WebSocket channels and holds them by id: outgoing ones on request and, when built with
 * prefixes, accepted ones from a listener. `AcceptNext` keeps one accept pending and calls itself
 * again from each result until the service is disposed or the listener stops. A service built
 * without prefixes has no listener and just connects.
 */
#include "net/socket/w_service.h"

#include "core/log/log.h"
#include "web/web_socket.h"

#include <stdexcept>

namespace ZqFrame {
namespace {

constexpr const char* AccessDeniedHint = "没有权限在该地址上监听。请以管理员身份为所有用户保留该监听地址的 "
                                         "URL 前缀（例如端口 8080），或以管理员身份运行";

} // namespace

WService::WService() = default;

WService::WService(const std::vector<std::string>& prefixes, const AcceptListener& acceptCallback)
    : _httpListener(std::make_unique<Engine::Web::WebSocketListener>()) {
    // Added before listening starts, so that the first accepted channel already finds it.
    AcceptCallback += acceptCallback;
    StartAccept(prefixes);
}

WService::~WService() = default;

void WService::StartAccept(const std::vector<std::string>& prefixes) {
    try {
        for (const std::string& prefix : prefixes) {
            _httpListener->AddPrefix(prefix);
        }
        _httpListener->Start();
    } catch (const Engine::Web::WebSocketListenerError& failure) {
        // Only a denied address is thrown to the caller. After other listener errors or a
        // malformed prefix the service exists but accepts nothing.
        if (failure.IsAccessDenied()) {
            throw Engine::InvalidOperationError(std::string(AccessDeniedHint) + ": " + failure.what());
        }
        Log::Error(std::string("WService StartAccept ERROR:") + failure.what());
        return;
    } catch (const std::invalid_argument& failure) {
        Log::Error(std::string("WService StartAccept ERROR:") + failure.what());
        return;
    }
    AcceptNext();
}

void WService::AcceptNext() {
    _httpListener->AcceptAsync([self = Engine::Ref<WService>(this)](
                                   const std::string& error, std::unique_ptr<Engine::Web::WebSocket> socket) {
        // Checked before the error, so that an accept ended by `Dispose` is not logged as a
        // failure.
        if (self->IsDisposed() || !self->IsListening()) {
            return;
        }
        if (!error.empty()) {
            // One failed accept does not end the loop; the next is issued below.
            Log::Error("WService Accept ERROR:" + error);
        } else {
            const auto channel = Engine::New<WChannel>(std::move(socket), self);
            self->_channels[channel->Id()] = channel;
            self->OnAccept(channel);
        }
        // Checked again, because the accept callback may have disposed the service.
        if (!self->IsDisposed() && self->IsListening()) {
            self->AcceptNext();
        }
    });
}

bool WService::IsListening() const {
    return _httpListener && _httpListener->IsListening();
}

Engine::Ref<AChannel> WService::GetChannel(std::int64_t id) const {
    const auto found = _channels.find(id);
    return found == _channels.end() ? nullptr : Engine::Ref<AChannel>(found->second);
}

Engine::Ref<AChannel> WService::ConnectChannel(const Engine::Ref<IPEndPoint>&) {
    throw NotImplementedError("WService cannot connect to an end point; give it an address");
}

Engine::Ref<AChannel> WService::ConnectChannel(const std::string& address) {
    const auto channel = Engine::New<WChannel>(Engine::Ref<AService>(this));
    // Stored before connecting. A channel is returned even for a malformed address, with its error
    // already set.
    _channels[channel->Id()] = channel;
    channel->ConnectAsync(address);
    return channel;
}

void WService::Remove(std::int64_t id) {
    const auto found = _channels.find(id);
    if (found == _channels.end()) {
        return;
    }
    // Erased before it is disposed, so that a nested `Remove` of the same id finds nothing; this
    // reference keeps the channel alive meanwhile.
    const Engine::Ref<WChannel> channel = std::move(found->second);
    _channels.erase(found);
    channel->Dispose();
}

void WService::Dispose() {
    if (IsDisposed()) {
        return;
    }
    const Engine::Ref<WService> keep(this);
    // Marking the service disposed and stopping the listener come before the channels, so that no
    // newly accepted channel joins the map while they are disposed.
    ZqObject::Dispose();
    if (_httpListener) {
        _httpListener->Stop();
    }
    // The loop runs over the map's former contents, so a callback that calls `Remove` does not
    // disturb it.
    for (const auto& [id, channel] : std::exchange(_channels, {})) {
        channel->Dispose();
    }
}

} // namespace ZqFrame
