/*
 * Creation runs the base step first, then sets the message traces, makes the system manager and
 * attaches the overlay.
 */
#include "client/client_application.h"

#include "bundle/resources.h"
#include "client/client_game_system.h"
#include "core/config/build.h"
#include "runtime/console.h"

namespace ZqFrame {

void ClientApplication::OnCreate() {
    ZqApplication::OnCreate();
    using Engine::Console;
    using Engine::LogType;
    // Dev and Test builds trace warnings as well; errors carry a trace in every build and plain
    // messages in none.
    const bool isDebugBuild = Build::mode() == BuildMode::Dev || Build::mode() == BuildMode::Test;
    Console::SetStackTraceEnabled(LogType::Log, false);
    Console::SetStackTraceEnabled(LogType::Warning, isDebugBuild);
    Console::SetStackTraceEnabled(LogType::Error, true);
    CreateSystemManager<ClientGameSystem>().As<ClientGameSystem>()->firstStage = firstStage;
    AttachDebugOverlay();
}

void ClientApplication::AttachDebugOverlay() {
    const Engine::Ref<Engine::SceneObject> overlay =
        Engine::Resources::Load<Engine::SceneObject>(DebugOverlayName);
    // The overlay is optional: without the resource, start-up ends normally with no child.
    if (!overlay) {
        return;
    }
    const Engine::Ref<Engine::SceneObject> copy =
        Engine::Clone(*overlay, Engine::Ref<Engine::Transform>(&sceneObject().transform()));
    copy->SetName(std::string(DebugOverlayName));
    copy->SetActive(false);
}

} // namespace ZqFrame
