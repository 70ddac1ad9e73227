#pragma once

#include "net/socket/a_service.h"
#include "net/socket/w_channel.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Web {
class WebSocketListener;
}

namespace ZqFrame {

/// The WebSocket service. A client service connects channels to "ws://" and "wss://" addresses; a server
/// service also accepts WebSocket upgrades on HTTP prefixes such as "http://127.0.0.1:8080/game/" and hands
/// each accepted channel to its accept callbacks. Main thread only.
class ZQ_CLASS WService final : public AService {
public:
    /// A client service.
    WService();
    /// A server service. Listening on an address that the system refuses throws; another failure to listen
    /// is logged and leaves a service that accepts nothing.
    WService(const std::vector<std::string>& prefixes, const AcceptListener& acceptCallback);
    ~WService() override;

    Engine::Ref<AChannel> GetChannel(std::int64_t id) const override;
    /// Not offered: throws `NotImplementedError`.
    Engine::Ref<AChannel> ConnectChannel(const Engine::Ref<IPEndPoint>& ipEndPoint) override;
    /// A new channel that connects in the background; its errors go to its error callbacks.
    Engine::Ref<AChannel> ConnectChannel(const std::string& address) override;
    void Remove(std::int64_t id) override;
    /// Nothing to do.
    void Update() override {}
    /// Once: stops the listener and disposes every channel left.
    void Dispose() override;

    ZQ_PROPERTY int ChannelCount() const { return static_cast<int>(_channels.size()); }
    /// Whether the server service accepts connections.
    ZQ_PROPERTY bool IsListening() const;

private:
    void StartAccept(const std::vector<std::string>& prefixes);
    void AcceptNext();

    std::unique_ptr<Engine::Web::WebSocketListener> _httpListener;
    std::map<std::int64_t, Engine::Ref<WChannel>> _channels;
};

} // namespace ZqFrame
