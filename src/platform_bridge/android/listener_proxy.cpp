/*
 * Turns a Java listener call into a bridge event: the method name is looked up in the callback
 * table, and the text of the first argument is queued through ProxySDK for its next Update.
 */
#include "platform_bridge/android/listener_proxy.h"

#include "platform_bridge/core/proxy_sdk.h"

#include <algorithm>

namespace kp {

// The table is viewed, not copied, so the array behind callbacks must outlive this proxy.
ListenerProxy::ListenerProxy(std::string interfaceName, std::span<const Callback> callbacks)
    : JavaProxy(std::move(interfaceName)), _callbacks(callbacks) {}

Engine::Ref<Engine::JavaObject>
ListenerProxy::Invoke(const std::string& method,
                      const std::vector<Engine::Ref<Engine::JavaObject>>& arguments) {
    const auto callback = std::ranges::find(_callbacks, method, &Callback::method);
    if (callback == _callbacks.end() || callback->event.empty()) {
        return nullptr;
    }
    const std::string text = arguments.empty() || !arguments[0] ? std::string() : arguments[0]->ToString();
    if (!callback->noteBefore.empty()) {
        ProxySDK::Log(std::string(callback->noteBefore) + text);
    }
    ProxySDK::getInstance()->DispatchEvent(std::string(callback->event), text);
    if (callback->namedAfter) {
        ProxySDK::Log(InterfaceName() + " " + method);
    }
    return nullptr;
}

} // namespace kp
