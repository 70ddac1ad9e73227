#pragma once

#include "core/objects/zq_object.h"
#include "net/socket/ip_end_point.h"
#include "net/socket/memory_stream.h"
#include "runtime/event.h"

namespace ZqFrame {

class AService;

enum class ZQ_ENUM ChannelType {
    /// Connected out.
    Connect,
    /// Accepted by a listener.
    Accept,
};

/// One connection of a network service, carrying whole messages. Its id is its object id. Errors are
/// reported as codes to the error callbacks, never thrown at the caller; a disposed channel reports none.
class ZQ_CLASS AChannel : public ZqObject {
public:
    using ErrorListener = Engine::Delegate<void(Engine::Ref<AChannel>, int)>;
    using ReadListener = Engine::Delegate<void(Engine::Ref<MemoryStream>)>;

    AChannel(const Engine::Ref<AService>& service, ChannelType channelType);

    /// Run in the order added.
    Engine::Event<void(Engine::Ref<AChannel>, int)> ErrorCallback;
    /// Each gets the stream of one message, valid only during the call.
    Engine::Event<void(Engine::Ref<MemoryStream>)> ReadCallback;

    ZQ_PROPERTY ZQ_NAME("ChannelType") ZqFrame::ChannelType GetChannelType() const { return _channelType; }
    /// Empty once the service has gone.
    ZQ_PROPERTY Engine::Ref<AService> Service() const { return _service.Lock(); }
    /// The last code reported; 0 until one is.
    ZQ_PROPERTY int Error() const { return _error; }
    ZQ_PROPERTY void SetError(int error) { _error = error; }
    /// Not known for every kind of channel.
    ZQ_PROPERTY const Engine::Ref<IPEndPoint>& RemoteAddress() const { return _remoteAddress; }
    ZQ_PROPERTY void SetRemoteAddress(Engine::Ref<IPEndPoint> address) {
        _remoteAddress = std::move(address);
    }

    void OnRead(const Engine::Ref<MemoryStream>& stream);
    /// Stores the code, then tells the error callbacks unless the channel is disposed.
    void OnError(int code);

    /// Once: marks it, lets go of its callbacks and takes it out of its service.
    void Dispose() override;
    virtual void Start() = 0;
    /// The stream's first `Length` bytes as one message.
    virtual void Send(const Engine::Ref<MemoryStream>& stream) = 0;
    virtual void Send(Engine::Bytes bytes) = 0;

private:
    ChannelType _channelType;
    Engine::Weak<AService> _service;
    int _error = 0;
    Engine::Ref<IPEndPoint> _remoteAddress;
};

} // namespace ZqFrame
