#pragma once

#include "java/java_proxy.h"

#include <span>
#include <string_view>

namespace kp {

/// A listener interface of the SDK library, implemented here. Each callback of its table raises one bridge
/// event with the callback's text ("" for a callback without one), on the Java thread that called; a
/// callback without an event is ignored. Nothing else happens on that thread but the bridge's log.
class ZQ_CLASS ListenerProxy : public Engine::JavaProxy {
public:
    struct ZQ_NATIVE Callback {
        std::string_view method;
        /// Empty: the callback is ignored.
        std::string_view event;
        /// Written to the bridge log with the text, before the event is raised.
        std::string_view noteBefore = {};
        /// Whether a line naming the callback follows the event on the bridge log.
        bool namedAfter = false;
    };

    ZQ_NATIVE ListenerProxy(std::string interfaceName, std::span<const Callback> callbacks);

    ZQ_NATIVE Engine::Ref<Engine::JavaObject>
    Invoke(const std::string& method, const std::vector<Engine::Ref<Engine::JavaObject>>& arguments) override;

private:
    std::span<const Callback> _callbacks;
};

} // namespace kp
