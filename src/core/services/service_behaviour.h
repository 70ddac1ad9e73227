#pragma once

#include "core/objects/zq_behaviour.h"
#include "core/services/service.h"
#include "runtime/steps.h"

namespace ZqFrame {

/// A service: a component of the system object that starts through `Initialize` and registers itself in
/// `Services` at the end of its `BindService`, once it can serve.
class ZQ_CLASS ServiceBehaviour : public ZqBehaviour {
public:
    /// The start-up routine that the system manager waits for: `Initializing`, then `BindService` to its end.
    virtual Engine::Steps Initialize();
    /// Registers the service, after whatever it must wait for. The base registers nothing.
    virtual Engine::Steps BindService();
    /// Synchronous preparation before the registration.
    virtual void Initializing() {}
};

} // namespace ZqFrame
