/*
 * Defines an answer as an error code, a payload of bytes and an rpc id, and gives one plain
 * implementation that just stores the three.
 */
#pragma once

#include "runtime/bytes.h"
#include "runtime/object.h"

namespace ZqFrame {

/// The answer to a request of a session.
class ZQ_CLASS IResponse : public Engine::Object {
public:
    ZQ_PROPERTY virtual int Error() const = 0;
    ZQ_PROPERTY virtual void SetError(int error) = 0;
    ZQ_PROPERTY virtual const Engine::Bytes& Message() const = 0;
    ZQ_PROPERTY virtual void SetMessage(Engine::Bytes message) = 0;
    ZQ_PROPERTY virtual int RpcId() const = 0;
    ZQ_PROPERTY virtual void SetRpcId(int id) = 0;
};

/// What a request still waiting gets when its session goes away.
class ZQ_CLASS ErrorResponse final : public IResponse {
public:
    ZQ_PROPERTY int Error() const override { return _error; }
    ZQ_PROPERTY void SetError(int error) override { _error = error; }
    ZQ_PROPERTY const Engine::Bytes& Message() const override { return _message; }
    ZQ_PROPERTY void SetMessage(Engine::Bytes message) override { _message = std::move(message); }
    ZQ_PROPERTY int RpcId() const override { return _rpcId; }
    ZQ_PROPERTY void SetRpcId(int id) override { _rpcId = id; }

private:
    // `Session::Dispose` sets this one field, from its channel's error, so the answers it makes
    // carry an empty message and an rpc id of 0. The error is 0 too when the session never had a
    // channel.
    int _error = 0;
    Engine::Bytes _message;
    int _rpcId = 0;
};

} // namespace ZqFrame
