#include "client/client_application.h"

#include "core/config/build.h"
#include "runtime/console.h"

namespace ZqFrame {

void ClientApplication::OnCreate() {
    ZqApplication::OnCreate();
    using Engine::Console;
    using Engine::LogType;
    const bool isDebugBuild = Build::mode() == BuildMode::Dev || Build::mode() == BuildMode::Test;
    Console::SetStackTraceEnabled(LogType::Log, false);
    Console::SetStackTraceEnabled(LogType::Warning, isDebugBuild);
    Console::SetStackTraceEnabled(LogType::Error, true);
    CreateSystemManager<SystemManager>();
}

} // namespace ZqFrame
