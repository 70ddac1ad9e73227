#pragma once

#include "core/objects/zq_object.h"
#include "net/socket/a_service.h"
#include "net/socket/session.h"

#include <map>

namespace ZqFrame {

enum class ZQ_ENUM NetworkProtocol { KCP, TCP, WebSocket };

/// The scripts' connections to their servers: one network service, and the sessions made over it by id.
/// Only `WebSocket` makes a service. Main thread only.
class ZQ_CLASS NetworkService final : public ZqObject {
public:
    /// A client service.
    void init(NetworkProtocol protocol);
    /// A server service listening on the prefixes of `address`, separated by ";". A failure is thrown again
    /// as "NetworkService Awake Error " + address.
    void init(NetworkProtocol protocol, const std::string& address);

    /// A session over a new channel to the address, started at once. `errorCallBack` may be empty; it hears
    /// of the channel's errors before the session does.
    Engine::Ref<Session> Create(const std::string& address, const AChannel::ErrorListener& errorCallBack);
    /// The WebSocket service cannot connect to an end point: throws `NotImplementedError`.
    Engine::Ref<Session> Create(const Engine::Ref<IPEndPoint>& ipEndPoint,
                                const AChannel::ErrorListener& errorCallBack);
    /// Empty for an unknown id.
    Engine::Ref<Session> Get(std::int64_t id) const;
    ZQ_PROPERTY int Count() const { return static_cast<int>(sessions.size()); }
    void Remove(std::int64_t id);
    void Send(const Engine::Ref<Session>& session, Engine::Bytes data);
    void Send(std::int64_t id, Engine::Bytes data);
    void AddErrorCallback(std::int64_t id, const AChannel::ErrorListener& errorCallBack);
    void Update();
    /// Makes a session for a channel that the server service accepted. It has no dispatcher.
    void OnAccept(const Engine::Ref<AChannel>& channel);
    /// Once: disposes every session, then the service.
    void Dispose() override;

    ZQ_PROPERTY const Engine::Ref<AService>& Service() const { return _service; }
    /// Given to the sessions made by `Create` from then on.
    ZQ_PROPERTY const Engine::Ref<IMessageDispatcher>& MessageDispatcher() const {
        return _messageDispatcher;
    }
    ZQ_PROPERTY void SetMessageDispatcher(Engine::Ref<IMessageDispatcher> dispatcher) {
        _messageDispatcher = std::move(dispatcher);
    }

    ZQ_NATIVE std::map<std::int64_t, Engine::Ref<Session>> sessions;

private:
    Engine::Ref<Session> Register(const Engine::Ref<AChannel>& channel,
                                  Engine::Ref<IMessageDispatcher> dispatcher);

    Engine::Ref<AService> _service;
    Engine::Ref<IMessageDispatcher> _messageDispatcher;
};

} // namespace ZqFrame
