#pragma once

#include "core/system/zq_application.h"

#include <string_view>

namespace ZqFrame {

/// The game's application component: it sets the stack traces of the engine's messages and creates the
/// system manager, with the debug overlay of the built-in resources as its child "DebugCanvas", hidden until
/// `SystemManager::EnableProfiler` shows it.
class ClientApplication : public ZqApplication {
public:
    static constexpr std::string_view DebugOverlayName = "DebugCanvas";

protected:
    void OnCreate() override;

private:
    void AttachDebugOverlay();
};

} // namespace ZqFrame
