#pragma once

#include "runtime/delegate.h"
#include "runtime/object.h"
#include "runtime/value.h"

#include <cstdint>

namespace ZqFrame {

class Session;

/// Where a session hands each message it received.
class ZQ_CLASS IMessageDispatcher : public Engine::Object {
public:
    virtual void Dispatch(const Engine::Ref<Session>& session, std::uint16_t opcode,
                          const Engine::Value& message) = 0;
};

/// Hands every message to the callback that the scripts set, with the session's id.
class ZQ_CLASS MessageDispatcher final : public IMessageDispatcher {
public:
    using MsgCallBack = Engine::Delegate<void(std::int64_t, std::uint16_t, Engine::Value)>;

    /// Nothing happens while it is empty.
    MsgCallBack msgCallBack;

    void Dispatch(const Engine::Ref<Session>& session, std::uint16_t opcode,
                  const Engine::Value& message) override;
};

} // namespace ZqFrame
