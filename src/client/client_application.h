#pragma once

#include "core/system/zq_application.h"

namespace ZqFrame {

/// The game's application component: it sets the stack traces of the engine's messages and creates the
/// system manager.
class ClientApplication : public ZqApplication {
protected:
    void OnCreate() override;
};

} // namespace ZqFrame
