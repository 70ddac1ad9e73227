/*
 * Start-up runs in a fixed order: the framework's services, the download service, the log
 * listener, the game context, the stage transition and last the scheduler listener. Engine
 * messages and scheduler exceptions then arrive through two stored delegates, which teardown
 * removes before the base class cleans up. Script callbacks are optional slots, so events that
 * come before a script sets them are not passed to scripts.
 */
#include "client/client_game_system.h"

#include "actions/driver/zq_action_behaviour.h"
#include "actions/scheduling/cc_scheduler.h"
#include "assets/resources/resource_util.h"
#include "canvas/canvas.h"
#include "core/log/diagnostic.h"
#include "core/services/services.h"
#include "core/system/zq_application.h"
#include "input/input.h"
#include "net/images/download_service.h"
#include "runtime/format.h"
#include "shell/stages/stage_runner.h"
#include "ui/popups/dialog_utils.h"
#include "ui/popups/transition.h"
#include "ui/popups/ui_overlay.h"

namespace ZqFrame {
namespace {

using Engine::Ref;

constexpr int RestartExitCode = 10001;

void Written(const std::string& message) {
    Diagnostic::Log(message, true);
}

std::string AsText(bool value) {
    return value ? "True" : "False";
}

} // namespace

Ref<ClientGameSystem> ClientGameSystem::Instance() {
    return getInstance().As<ClientGameSystem>();
}

Engine::Steps ClientGameSystem::Initialize() {
    // The base start-up must finish first, since the steps below add to the services and use the
    // stage runner.
    co_yield LuaGameSystem::Initialize();
    Written("initDownloadService");
    co_yield AddService<DownloadService>();

    Written("Initialize InitSetting!");
    // The delegate is stored so that teardown can remove the same one.
    _logListener = {this, &ClientGameSystem::HandleLog};
    Engine::Console::MessageReceived += _logListener;
    Engine::Input::SetMultiTouchEnabled(false);
    Services::AddService<AssetsReferenceService>(Engine::New<AssetsReferenceService>());

    co_yield InitGameContext();

    Written("Initialize StageRunner!");
    // A runner of another kind gives none here and keeps whatever transition it has.
    if (const Ref<StageRunner> runner = Services::getStageRunner().As<StageRunner>()) {
        runner->SetTransition(Engine::New<Transition>());
    }
    _schedulerListener = {this, &ClientGameSystem::HandleSchedulerException};
    ZqAction::ZqActionBehaviour::GetSchedulerInstance()->OnUnhandledException += _schedulerListener;
    Written("Initialize ok!");
}

Engine::Steps ClientGameSystem::InitGameContext() {
    Written("initGameContext start");
    const Ref<ZqPlugins::GameContext> context = GetComponent<ZqPlugins::GameContext>();
    // The context is held weakly, so this field does not keep it alive, and the getter gives none
    // once it is gone.
    _gameContext = context;
    if (!context) {
        // Without the context there is no top canvas to hold the tips, so they are not asked for either.
        Diagnostic::Error("initGameContext: the system object has no GameContext, so the overlay and the "
                          "system pop-ups have no roots.",
                          true);
        co_return;
    }
    const Ref<Engine::Transform> uiList = context->UIList.Lock();
    // The top canvas is set before the tips are asked for below, because they are held on it.
    UIOverlay::Instance()->SetTopCanvas(uiList ? uiList->GetComponent<Engine::Canvas>() : nullptr);
    PopManager()->Initialize(context->PopList.Lock());
    // A missing tip gets one frame, not a loop, so start-up goes on even if it is still missing.
    // With both missing, the wait is two frames.
    if (!UIOverlay::Instance()->Tips()) {
        co_yield Engine::NextFrame;
    }
    if (!UIOverlay::Instance()->SimpleTips()) {
        co_yield Engine::NextFrame;
    }
    Written("initGameContext end");
}

void ClientGameSystem::HandleLog(const std::string& text, const std::string& stackTrace,
                                 Engine::LogType type) {
    using Engine::LogType;
    // Exceptions are logged here even when no script listens, and scripts get the real stack
    // trace. The other kinds go to scripts alone.
    if (type == LogType::Exception) {
        Diagnostic::Error(Engine::Format("Ovane Exception condition={0} \n stackTrace={1}", text, stackTrace),
                          true);
        funcExceptionCallbackLog.CallIfSet(text, stackTrace);
        return;
    }
    if (!funcExceptionCallbackLog) {
        return;
    }
    // A warning "low memory" reaches the script as ("low memory", "LogTypeWarning"); its stack
    // trace is dropped.
    switch (type) {
    case LogType::Error:
        funcExceptionCallbackLog(text, "LogTypeError");
        break;
    case LogType::Warning:
        funcExceptionCallbackLog(text, "LogTypeWarning");
        break;
    case LogType::Log:
        funcExceptionCallbackLog(text, "LogTypeLog");
        break;
    // Kinds not named above, such as assertions, are not passed on.
    default:
        break;
    }
}

void ClientGameSystem::HandleSchedulerException(const Ref<Engine::ExceptionInfo>& exception) {
    // An exception of type "IOError" with the message "disk full" is logged as "IOError: disk
    // full". A null exception gives two empty texts.
    Diagnostic::Level_Error(
        "Scheduler Exception condition={0} \n stackTrace={1}",
        {Engine::Value(exception ? exception->TypeName() + ": " + exception->Message() : ""),
         Engine::Value(exception ? exception->StackTrace() : "")});
}

void ClientGameSystem::Restart() {
    // The dialog is queued for the main thread, and the task captures nothing, so it does not
    // depend on this object still being there.
    AddTaskInMainThread([] {
        DialogUtils::ShowConfirmDialog(
            "Please restart the game", true, [] { ZqApplication::Quit(RestartExitCode); }, true, false);
    });
}

void ClientGameSystem::OnFocusChanged(bool hasFocus) {
    Written("OnApplicationFocus:" + AsText(hasFocus));
    OnApplicationFocusCallback.CallIfSet(hasFocus);
}

void ClientGameSystem::OnPauseChanged(bool pauseStatus) {
    Written("OnApplicationPause:" + AsText(pauseStatus));
    OnApplicationPauseCallback.CallIfSet(pauseStatus);
}

void ClientGameSystem::OnTeardown() {
    // Each listener holds the system manager, which holds the listeners: they go now.
    if (_logListener) {
        Engine::Console::MessageReceived -= _logListener;
        _logListener = nullptr;
    }
    // Teardown may come before start-up has reached the scheduler; the test then skips the removal
    // and leaves the scheduler alone.
    if (_schedulerListener) {
        ZqAction::ZqActionBehaviour::GetSchedulerInstance()->OnUnhandledException -= _schedulerListener;
        _schedulerListener = nullptr;
    }
    LuaGameSystem::OnTeardown();
}

} // namespace ZqFrame
