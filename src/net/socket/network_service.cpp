/*
 * Turns the channels of a WebSocket service into sessions and keeps those sessions in a map by id.
 * `init` has to come before `Create`, which goes straight to the service. Outgoing and accepted
 * channels both pass through `Register`, which binds, stores and starts a session. Disposal runs
 * the other way: the sessions go first, then the service that made their channels.
 */
#include "net/socket/network_service.h"

#include "core/log/log.h"
#include "net/socket/w_service.h"
#include "runtime/text.h"

#include <exception>

namespace ZqFrame {

void NetworkService::init(NetworkProtocol protocol) {
    if (protocol == NetworkProtocol::WebSocket) {
        _service = Engine::New<WService>();
    }
}

void NetworkService::init(NetworkProtocol protocol, const std::string& address) {
    if (protocol != NetworkProtocol::WebSocket) {
        return;
    }
    try {
        // The service stores this listener and this object holds the service, so a strong
        // reference here would form a cycle that keeps both alive.
        const Engine::Weak<NetworkService> weak(Engine::Ref<NetworkService>(this));
        const AService::AcceptListener accept = [weak](const Engine::Ref<AChannel>& channel) {
            if (const Engine::Ref<NetworkService> self = weak.Lock()) {
                self->OnAccept(channel);
            }
        };
        _service = Engine::New<WService>(Engine::Split(address, ";"), accept);
    } catch (const std::exception&) {
        // The cause stays attached as the nested exception. A denied address arrives here, while
        // `WService::StartAccept` logs other listener errors and malformed prefixes itself and
        // returns normally.
        std::throw_with_nested(Engine::Error("NetworkService Awake Error " + address));
    }
}

Engine::Ref<Session> NetworkService::Create(const std::string& address,
                                            const AChannel::ErrorListener& errorCallBack) {
    const Engine::Ref<AChannel> channel = _service->ConnectChannel(address);
    if (errorCallBack) {
        channel->ErrorCallback += errorCallBack;
    }
    return Register(channel, _messageDispatcher);
}

Engine::Ref<Session> NetworkService::Create(const Engine::Ref<IPEndPoint>& ipEndPoint,
                                            const AChannel::ErrorListener& errorCallBack) {
    const Engine::Ref<AChannel> channel = _service->ConnectChannel(ipEndPoint);
    if (errorCallBack) {
        channel->ErrorCallback += errorCallBack;
    }
    return Register(channel, _messageDispatcher);
}

Engine::Ref<Session> NetworkService::Register(const Engine::Ref<AChannel>& channel,
                                              Engine::Ref<IMessageDispatcher> dispatcher) {
    const auto session = Engine::New<Session>();
    session->SetMessageDispatcher(std::move(dispatcher));
    session->Awake(channel);
    // Stored before `Start`, so that `Get` already finds the id for code that runs while the
    // session starts.
    sessions[session->Id()] = session;
    session->Start();
    return session;
}

void NetworkService::OnAccept(const Engine::Ref<AChannel>& channel) {
    Register(channel, nullptr);
}

Engine::Ref<Session> NetworkService::Get(std::int64_t id) const {
    const auto found = sessions.find(id);
    return found == sessions.end() ? nullptr : found->second;
}

void NetworkService::Remove(std::int64_t id) {
    const auto found = sessions.find(id);
    if (found == sessions.end()) {
        return;
    }
    // Out of the map before it is disposed: a callback that removes the same id again finds
    // nothing, and this reference keeps the session alive until `Dispose` returns.
    const Engine::Ref<Session> session = std::move(found->second);
    sessions.erase(found);
    session->Dispose();
}

void NetworkService::Send(const Engine::Ref<Session>& session, Engine::Bytes data) {
    if (session) {
        session->Send(std::move(data));
    }
}

void NetworkService::Send(std::int64_t id, Engine::Bytes data) {
    // An unknown id gives a null session, for which the overload above drops the data.
    Send(Get(id), std::move(data));
}

void NetworkService::AddErrorCallback(std::int64_t id, const AChannel::ErrorListener& errorCallBack) {
    if (const Engine::Ref<Session> session = Get(id)) {
        session->AddErrorCallback(errorCallBack);
    }
}

void NetworkService::Update() {
    if (_service) {
        _service->Update();
    }
}

void NetworkService::Dispose() {
    if (IsDisposed()) {
        return;
    }
    const Engine::Ref<NetworkService> keep(this);
    Log::Info("Dispose:" + ToString());
    _messageDispatcher = nullptr;
    // The map is emptied before the loop, so a callback that calls `Remove` cannot invalidate the
    // iteration.
    for (const auto& [id, session] : std::exchange(sessions, {})) {
        session->Dispose();
    }
    if (const Engine::Ref<AService> service = std::exchange(_service, nullptr)) {
        service->Dispose();
    }
    ZqObject::Dispose();
}

} // namespace ZqFrame
