#pragma once

#include "core/objects/zq_behaviour.h"

#include <deque>
#include <functional>

namespace ZqFrame {

/// The request pump: once a frame it starts queued requests while slots are free, then runs the actions
/// queued for the main thread. It lives on the system object; queued requests without a runner of their own
/// run their routines on it.
class ZQ_CLASS HttpRequestServiceMono final : public ZqBehaviour {
public:
    /// Adds the pump once in the process.
    static void TryInit();
    static void Enqueue(Engine::Action action);

    /// The pump, made on first use.
    ZQ_NATIVE static HttpRequestServiceMono& Instance();

protected:
    void Tick() override;

private:
    static inline bool _isInit = false;
    static inline std::deque<Engine::Action> _mainThreadAction;
    static inline Engine::Weak<HttpRequestServiceMono> _instance;
};

} // namespace ZqFrame
