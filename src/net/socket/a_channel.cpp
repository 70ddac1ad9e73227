#include "net/socket/a_channel.h"

#include "net/socket/a_service.h"

namespace ZqFrame {

AChannel::AChannel(const Engine::Ref<AService>& service, ChannelType channelType)
    : _channelType(channelType), _service(service) {}

void AChannel::OnRead(const Engine::Ref<MemoryStream>& stream) {
    ReadCallback(stream);
}

void AChannel::OnError(int code) {
    _error = code;
    if (IsDisposed()) {
        return;
    }
    ErrorCallback(Engine::Ref<AChannel>(this), code);
}

void AChannel::Dispose() {
    if (IsDisposed()) {
        return;
    }
    const Engine::Ref<AChannel> keep(this);
    ZqObject::Dispose();
    ErrorCallback.Clear();
    ReadCallback.Clear();
    if (const Engine::Ref<AService> service = _service.Lock()) {
        service->Remove(Id());
    }
}

} // namespace ZqFrame
