#pragma once

#include "net/socket/a_channel.h"

#include <deque>
#include <memory>
#include <string>

namespace Engine::Web {
class WebSocket;
}

namespace ZqFrame {

class WService;

/// A WebSocket channel. Messages go out as binary messages, one at a time and in order; messages sent
/// before the connection is up wait and go out once it is. Every message received, text or binary, goes to
/// the read callbacks; one of 65,536 bytes or more closes the socket with 1009 instead. Its work runs on the
/// main thread, and so do its callbacks.
class ZQ_CLASS WChannel final : public AChannel {
public:
    static constexpr int InitialBufferSize = 5120;
    static constexpr int MaxMessageSize = 65535;
    static constexpr int MessageTooBigStatus = 1009;

    /// Over a socket accepted by the service's listener: connected at once.
    ZQ_NATIVE WChannel(std::unique_ptr<Engine::Web::WebSocket> accepted,
                       const Engine::Ref<AService>& service);
    /// Over a new client socket, not yet connected.
    explicit WChannel(const Engine::Ref<AService>& service);
    ~WChannel() override;

    /// Connects in the background and starts once connected; a failure reports 103004. A malformed address
    /// sets `Error` at once and reports in the next frame, so that callbacks added meanwhile hear of it.
    void ConnectAsync(const std::string& url);
    /// Starts the receive and send loops once connected; does nothing before.
    void Start() override;
    void Send(const Engine::Ref<MemoryStream>& stream) override;
    void Send(Engine::Bytes bytes) override;
    /// Once: the channel's own disposal, then every pending operation ends, quietly.
    void Dispose() override;

    Engine::Ref<WService> GetService() const;
    ZQ_PROPERTY bool IsConnected() const { return _isConnected; }
    /// Messages waiting to go out.
    ZQ_PROPERTY int QueuedCount() const { return static_cast<int>(_queue.size()); }

private:
    void OnConnected(const std::string& error);
    void StartSend();
    void SendNext();
    void StartRecv();
    void ReceiveNext();
    void OnReceived(const std::string& error, std::size_t count, bool endOfMessage, bool isClose);
    void CloseTooBig();

    std::unique_ptr<Engine::Web::WebSocket> _webSocket;
    std::deque<Engine::Bytes> _queue;
    Engine::Bytes _sending;
    bool _isSending = false;
    bool _isConnected = false;
    Engine::Ref<MemoryStream> _stream;
    int _received = 0;
};

} // namespace ZqFrame
