/*
 * Runs a service's start-up: synchronous preparation first, then registration, awaited to its end.
 */
#include "core/services/service_behaviour.h"

namespace ZqFrame {

Engine::Steps ServiceBehaviour::Initialize() {
    Initializing();
    co_yield BindService();
}

Engine::Steps ServiceBehaviour::BindService() {
    co_return;
}

} // namespace ZqFrame
