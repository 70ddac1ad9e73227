/*
 * Runs one WebSocket as two loops of callbacks, one receiving and one sending, which `Start`
 * begins once the socket is connected. `ReceiveNext` and `OnReceived` alternate to gather a
 * message in a growing buffer, while `SendNext` works through the queue. Each pending socket
 * operation holds a reference to the channel, so the channel outlives it, and its callback checks
 * for disposal before doing anything else. An error ends the loop it occurs in and goes to
 * `OnError`.
 */
#include "net/socket/w_channel.h"

#include "core/log/log.h"
#include "net/socket/error_code.h"
#include "net/socket/w_service.h"
#include "runtime/format.h"
#include "runtime/main_thread.h"
#include "web/web_socket.h"

#include <stdexcept>

namespace ZqFrame {

// No `OnConnected` follows for an accepted socket, so the flag starts true and the session's own
// `Start` begins the loops.
WChannel::WChannel(std::unique_ptr<Engine::Web::WebSocket> accepted, const Engine::Ref<AService>& service)
    : AChannel(service, ChannelType::Accept), _webSocket(std::move(accepted)), _isConnected(true) {}

WChannel::WChannel(const Engine::Ref<AService>& service)
    : AChannel(service, ChannelType::Connect), _webSocket(std::make_unique<Engine::Web::WebSocket>()) {}

WChannel::~WChannel() = default;

void WChannel::ConnectAsync(const std::string& url) {
    try {
        _webSocket->ConnectAsync(url, [self = Engine::Ref<WChannel>(this)](const std::string& error) {
            self->OnConnected(error);
        });
    } catch (const std::invalid_argument& malformed) {
        Log::Error(std::string(malformed.what()) + "@" + ToString());
        SetError(ErrorCode::ERR_WebsocketConnectError);
        Engine::MainThread::Post(
            [self = Engine::Ref<WChannel>(this)] { self->OnError(ErrorCode::ERR_WebsocketConnectError); });
    }
}

void WChannel::OnConnected(const std::string& error) {
    // The connection may complete after `Dispose`, when the socket is already aborted and must not
    // be started.
    if (IsDisposed()) {
        return;
    }
    if (!error.empty()) {
        Log::Error(error + "@" + ToString());
        OnError(ErrorCode::ERR_WebsocketConnectError);
        return;
    }
    _isConnected = true;
    // A `Start` made before the connection was up had no effect, so the loops begin here.
    Start();
}

void WChannel::Start() {
    Log::ColorInfo("WChannel Start " + ToString(), LogColor::Red);
    if (!_isConnected) {
        return;
    }
    // A connected channel must be started just once: `StartSend` ignores a second call, but
    // `StartRecv` makes a new buffer and issues another receive each time.
    StartRecv();
    StartSend();
}

// A null stream goes out as an empty message.
void WChannel::Send(const Engine::Ref<MemoryStream>& stream) {
    Send(stream ? stream->ToArray() : Engine::Bytes());
}

void WChannel::Send(Engine::Bytes bytes) {
    _queue.push_back(std::move(bytes));
    if (_isConnected) {
        StartSend();
    }
}

void WChannel::StartSend() {
    // One loop at a time: a message queued during a send is picked up by `SendNext` when that send
    // completes.
    if (IsDisposed() || _isSending) {
        return;
    }
    _isSending = true;
    SendNext();
}

void WChannel::SendNext() {
    if (_queue.empty()) {
        _isSending = false;
        return;
    }
    // Moved into a member, so the bytes stay in place until the send completes and the next one
    // replaces them.
    _sending = std::move(_queue.front());
    _queue.pop_front();
    _webSocket->SendAsync(_sending, [self = Engine::Ref<WChannel>(this)](const std::string& error) {
        if (self->IsDisposed()) {
            return;
        }
        if (!error.empty()) {
            // The loop stays marked as running, so that later messages wait rather than go out of order.
            Log::Error("WChannel SendAsync ERROR:" + error + "@" + self->ToString());
            self->OnError(ErrorCode::ERR_WebsocketSendError);
            return;
        }
        self->SendNext();
    });
}

void WChannel::StartRecv() {
    if (IsDisposed()) {
        return;
    }
    Log::ColorInfo("WChannel StartRecv @" + ToString(), LogColor::Red);
    _stream = Engine::New<MemoryStream>(Engine::Bytes(InitialBufferSize));
    _received = 0;
    ReceiveNext();
}

void WChannel::ReceiveNext() {
    Engine::Bytes& buffer = _stream->Buffer();
    // Receives into the unused tail: with 1000 of 5120 bytes filled, the span covers the last
    // 4120. It is never empty, because `OnReceived` enlarges a full buffer first.
    const std::span<std::uint8_t> free = std::span(buffer).subspan(_received);
    _webSocket->ReceiveAsync(free, [self = Engine::Ref<WChannel>(this)](
                                       const std::string& error, Engine::Web::WebSocketReceiveResult result) {
        self->OnReceived(error, result.count, result.endOfMessage,
                         result.messageType == Engine::Web::WebSocketMessageType::Close);
    });
}

void WChannel::OnReceived(const std::string& error, std::size_t count, bool endOfMessage, bool isClose) {
    if (IsDisposed()) {
        return;
    }
    if (!error.empty()) {
        Log::Error("WChannel StartRecv ERROR:" + error + "@" + ToString());
        OnError(ErrorCode::ERR_WebsocketRecvError);
        return;
    }
    _received += static_cast<int>(count);
    // An exactly full buffer doubles, as from 5120 to 10240. The bytes so far are copied, so
    // `_received` stays valid as the offset.
    if (static_cast<std::size_t>(_received) == _stream->Buffer().size()) {
        Engine::Bytes grown(_stream->Buffer().size() * 2);
        std::copy(_stream->Buffer().begin(), _stream->Buffer().end(), grown.begin());
        _stream = Engine::New<MemoryStream>(std::move(grown));
    }
    // Tested on the bytes so far, so a message in several parts is refused without waiting for its
    // end.
    if (_received > MaxMessageSize) {
        CloseTooBig();
        return;
    }
    if (isClose) {
        OnError(ErrorCode::ERR_WebsocketPeerReset);
        return;
    }
    if (endOfMessage) {
        // Listeners only borrow the stream: the next receive overwrites its buffer, so they must
        // copy what they keep. For a message of 300 bytes its length is 300 during `OnRead`, then
        // the whole buffer's size again.
        const Engine::Ref<MemoryStream> stream = _stream;
        stream->SetLength(_received);
        OnRead(stream);
        stream->SetLength(static_cast<int>(stream->Buffer().size()));
        _received = 0;
    }
    // A read callback may have disposed the channel.
    if (!IsDisposed()) {
        ReceiveNext();
    }
}

void WChannel::CloseTooBig() {
    const std::string description = Engine::Format("message too big: {0}", _received);
    // The error is reported when the close completes; a close that fails reports the receive error
    // instead.
    _webSocket->CloseAsync(MessageTooBigStatus, description,
                           [self = Engine::Ref<WChannel>(this)](const std::string& error) {
                               if (self->IsDisposed()) {
                                   return;
                               }
                               if (!error.empty()) {
                                   Log::Error("WChannel StartRecv ERROR:" + error + "@" + self->ToString());
                                   self->OnError(ErrorCode::ERR_WebsocketRecvError);
                                   return;
                               }
                               self->OnError(ErrorCode::ERR_WebsocketMessageTooBig);
                           });
}

void WChannel::Dispose() {
    if (IsDisposed()) {
        return;
    }
    const Engine::Ref<WChannel> keep(this);
    // Comes before the abort, so that callbacks of the operations it ends find the channel
    // disposed and report no error.
    AChannel::Dispose();
    _webSocket->Abort();
    _queue.clear();
}

Engine::Ref<WService> WChannel::GetService() const {
    return Service().As<WService>();
}

} // namespace ZqFrame
