/*
 * Connects a channel to a dispatcher: bytes to send go straight to the channel, and each stream
 * the channel reads is turned into text and dispatched. `Awake` must come before `Start` and the
 * byte sends, which use the channel it stores. Errors, the remote address and the channel type are
 * read from the channel on demand.
 */
#include "net/socket/session.h"

#include "core/log/log.h"
#include "runtime/text.h"

namespace ZqFrame {

void Session::Awake(const Engine::Ref<AChannel>& channel) {
    Log::ColorInfo("Session Awake " + ToString(), LogColor::Red);
    _channel = channel;
    requestCallback.clear();
    // The session holds the channel, so strong captures in the channel's callbacks would keep both
    // alive in a cycle.
    const Engine::Weak<Session> weak(Engine::Ref<Session>(this));
    _channel->ErrorCallback += [weak](const Engine::Ref<AChannel>& failed, int code) {
        if (const Engine::Ref<Session> self = weak.Lock()) {
            Log::Info("Session ErrorCallback Session:" + self->ToString() + " Channel:" + failed->ToString() +
                      " code:" + std::to_string(code));
        }
    };
    _channel->ReadCallback += [weak](const Engine::Ref<MemoryStream>& stream) {
        if (const Engine::Ref<Session> self = weak.Lock()) {
            self->OnRead(stream);
        }
    };
}

void Session::Start() {
    Log::ColorInfo("Session Start " + ToString(), LogColor::Red);
    _channel->Start();
}

void Session::Dispose() {
    if (IsDisposed()) {
        return;
    }
    const Engine::Ref<Session> keep(this);
    Log::ColorInfo("Session Dispose " + ToString(), LogColor::Red);
    // Comes first, so that a request callback that disposes the session again returns at the check
    // above.
    ZqObject::Dispose();
    // The map is swapped out before the loop, so callbacks may change it without breaking the
    // iteration. The channel is not yet disposed here, so `Error` still reads its code.
    for (const auto& [id, callback] : std::exchange(requestCallback, {})) {
        const auto response = Engine::New<ErrorResponse>();
        response->SetError(Error());
        if (callback) {
            callback(response);
        }
    }
    if (_channel) {
        _channel->Dispose();
    }
    requestCallback.clear();
    _messageDispatcher = nullptr;
}

void Session::AddErrorCallback(const AChannel::ErrorListener& errorCallBack) {
    if (_channel) {
        _channel->ErrorCallback += errorCallBack;
    }
}

void Session::Send(Engine::Bytes data) {
    _channel->Send(std::move(data));
}

void Session::Send(const Engine::Ref<MemoryStream>& stream) {
    _channel->Send(stream);
}

void Session::Send(const Engine::Ref<Engine::Object>&) {}

void Session::Send(std::uint16_t, const Engine::Ref<Engine::Object>&) {}

void Session::Reply(const Engine::Ref<IResponse>&) {
    if (IsDisposed()) {
        throw Engine::InvalidOperationError("session已经被Dispose了");
    }
}

int Session::Error() const {
    return _channel ? _channel->Error() : 0;
}

void Session::SetError(int error) {
    if (_channel) {
        _channel->SetError(error);
    }
}

Engine::Ref<IPEndPoint> Session::RemoteAddress() const {
    return _channel ? _channel->RemoteAddress() : nullptr;
}

ChannelType Session::GetChannelType() const {
    // `Connect` is also the answer without a channel, so it does not prove that there is one.
    return _channel ? _channel->GetChannelType() : ChannelType::Connect;
}

void Session::OnRead(const Engine::Ref<MemoryStream>& stream) {
    // An exception from the dispatcher ends here; passed on to the channel, it could skip the next
    // receive and stop all reading.
    try {
        Run(stream);
    } catch (const std::exception& failure) {
        Log::Error("Session OnRead ERROR:" + std::string(failure.what()) + " @" + ToString());
    }
}

void Session::Run(const Engine::Ref<MemoryStream>& stream) {
    // The buffer may be longer than the message: 5 bytes in a buffer of 5120 give a view of 5.
    const std::string_view bytes =
        Engine::AsText(Engine::ByteView(stream->GetBuffer()).first(stream->Length()));
    std::string text;
    text.reserve(bytes.size());
    // The loop has no step of its own, as `NextCodePoint` moves `position` on. An empty message
    // skips it and is dispatched as empty text.
    for (std::size_t position = 0; position < bytes.size();) {
        Engine::AppendCodePoint(text, Engine::NextCodePoint(bytes, position));
    }
    if (!_messageDispatcher) {
        Log::Info("[Session]receive a msg, but MessageDispatcher is null." + ToString());
        return;
    }
    _messageDispatcher->Dispatch(Engine::Ref<Session>(this), 0, Engine::Value(std::move(text)));
}

} // namespace ZqFrame
