#pragma once

#include "core/system/zq_application.h"

#include <string_view>

namespace ZqFrame {

/// The game's application component: it sets the stack traces of the engine's messages and creates the
/// game's system manager with the first stage, and the debug overlay of the built-in resources as its child
/// "DebugCanvas", hidden until `SystemManager::EnableProfiler` shows it.
class ZQ_CLASS ClientApplication : public ZqApplication {
public:
    static constexpr std::string_view DebugOverlayName = "DebugCanvas";

protected:
    void OnCreate() override;

private:
    void AttachDebugOverlay();
};

} // namespace ZqFrame
