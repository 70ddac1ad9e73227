#pragma once

#include "core/objects/zq_object.h"
#include "net/socket/a_channel.h"
#include "net/socket/message_dispatcher.h"
#include "net/socket/response.h"

#include <map>

namespace ZqFrame {

/// One conversation with a peer over one channel. Every message received is decoded as UTF-8 text and
/// dispatched with opcode 0; byte arrays go out as they are. It has no state of its own: the channel's
/// decides whether messages go out, and after a channel error it stays as it is until removed.
class ZQ_CLASS Session final : public ZqObject {
public:
    using ResponseCallback = Engine::Delegate<void(Engine::Ref<IResponse>)>;

    /// Requests waiting for an answer. Answered with an `ErrorResponse` when the session is disposed.
    ZQ_NATIVE std::map<int, ResponseCallback> requestCallback;

    /// Binds the channel: logs its errors and reads its messages.
    void Awake(const Engine::Ref<AChannel>& channel);
    void Start();
    /// Once: answers the waiting requests with the channel's error, then disposes the channel.
    void Dispose() override;
    void AddErrorCallback(const AChannel::ErrorListener& errorCallBack);

    void Send(Engine::Bytes data);
    /// The stream's first `Length` bytes, as one message.
    void Send(const Engine::Ref<MemoryStream>& stream);
    /// Sends nothing: messages are the scripts' bytes.
    void Send(const Engine::Ref<Engine::Object>& message);
    void Send(std::uint16_t opcode, const Engine::Ref<Engine::Object>& message);
    /// Throws on a disposed session; does nothing otherwise.
    void Reply(const Engine::Ref<IResponse>& response);
    void init() {}

    /// Without one, messages are dropped.
    ZQ_PROPERTY void SetMessageDispatcher(Engine::Ref<IMessageDispatcher> dispatcher) {
        _messageDispatcher = std::move(dispatcher);
    }
    /// The channel's.
    ZQ_PROPERTY int Error() const;
    ZQ_PROPERTY void SetError(int error);
    ZQ_PROPERTY Engine::Ref<IPEndPoint> RemoteAddress() const;
    ZQ_PROPERTY ZQ_NAME("ChannelType") ZqFrame::ChannelType GetChannelType() const;
    ZQ_PROPERTY const Engine::Ref<AChannel>& Channel() const { return _channel; }

    /// A failure is logged, not thrown.
    void OnRead(const Engine::Ref<MemoryStream>& stream);
    void Run(const Engine::Ref<MemoryStream>& stream);

private:
    Engine::Ref<AChannel> _channel;
    Engine::Ref<IMessageDispatcher> _messageDispatcher;
};

} // namespace ZqFrame
