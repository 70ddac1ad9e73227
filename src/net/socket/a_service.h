#pragma once

#include "core/objects/zq_object.h"
#include "net/socket/a_channel.h"
#include "runtime/errors.h"

namespace ZqFrame {

/// An operation that this kind of service does not offer.
class NotImplementedError : public Engine::Error {
public:
    using Engine::Error::Error;
};

/// A network service: it makes channels, by connecting out or by accepting, and keeps them by id.
class ZQ_CLASS AService : public ZqObject {
public:
    using AcceptListener = Engine::Delegate<void(Engine::Ref<AChannel>)>;

    Engine::Event<void(Engine::Ref<AChannel>)> AcceptCallback;

    void OnAccept(const Engine::Ref<AChannel>& channel) { AcceptCallback(channel); }

    /// Empty for an unknown id.
    virtual Engine::Ref<AChannel> GetChannel(std::int64_t id) const = 0;
    virtual Engine::Ref<AChannel> ConnectChannel(const Engine::Ref<IPEndPoint>& ipEndPoint) = 0;
    virtual Engine::Ref<AChannel> ConnectChannel(const std::string& address) = 0;
    /// Takes the channel out and disposes it; an unknown id is ignored.
    virtual void Remove(std::int64_t id) = 0;
    virtual void Update() = 0;
};

} // namespace ZqFrame
