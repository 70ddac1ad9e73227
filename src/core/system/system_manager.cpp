/*
 * Drives the application from one scene component: start-up, per-frame work, stage requests,
 * server time and screen resolution. Start-up is a chain of awaited steps taken from
 * `SystemAssembly`, and a flag set at its end releases whoever waits to enter the game. Work from
 * any thread enters a locked batch that the frame tick runs on the main thread before the
 * per-frame hooks and the key actions. Slow or delayed work runs as routines on this component, so
 * it spreads over frames. A second instance marks itself refused in `OnCreate`, and the later
 * callbacks test that mark first.
 */
#include "core/system/system_manager.h"

#include "bundle/bundle.h"
#include "bundle/resources.h"
#include "core/log/diagnostic.h"
#include "core/log/log.h"
#include "core/routines/routine.h"
#include "core/services/services.h"
#include "core/system/system_assembly.h"
#include "core/system/zq_application.h"
#include "host/application.h"
#include "host/screen.h"
#include "input/input.h"
#include "lua/lua_exception.h"
#include "render/camera.h"
#include "runtime/console.h"
#include "runtime/date_time.h"
#include "runtime/format.h"
#include "runtime/listeners.h"
#include "scene/scene_object.h"
#include "scene/time.h"

namespace ZqFrame {
namespace {

using Engine::Action;
using Engine::Ref;

constexpr int MaxTaskErrorLength = 200;
constexpr int StageShownFrames = 5;
constexpr int ResolutionMargin = 100;

// The reference is weak, so it does not keep the manager alive; once the manager is gone,
// `getInstance` answers none and a new one may take the place.
Engine::Weak<SystemManager>& Instance() {
    static Engine::Weak<SystemManager> instance;
    return instance;
}

const Engine::DateTime dateTime1970 = Engine::DateTime::UnixEpoch();

} // namespace

Ref<SystemManager> SystemManager::getInstance() {
    return Instance().Lock();
}

void SystemManager::OnCreate() {
    ZqBehaviour::OnCreate();
    if (const Ref<SystemManager> running = Instance().Lock(); running && running.Stored() != this) {
        // A second one would start every service again and take the first one's place.
        _isSecond = true;
        Engine::Console::LogError("A second SystemManager is refused; " + running->sceneObject().Name() +
                                  " has one.");
        Engine::EngineObject::Destroy(Ref<Engine::EngineObject>(this));
        return;
    }
    // Set before the `created` hook runs, so code called from the hook can already find the
    // manager through `getInstance`.
    Instance() = this;
    if (SystemAssembly::created) {
        SystemAssembly::created(*this);
    }
    // The listener is kept in a member because teardown has to remove this same one.
    _lowMemory = {this, &SystemManager::OnLowMemory};
    Engine::Application::LowMemory += _lowMemory;
}

void SystemManager::OnTeardown() {
    // A refused manager returned from `OnCreate` before it subscribed, so it has no listener to
    // remove.
    if (_isSecond) {
        return ZqBehaviour::OnTeardown();
    }
    Engine::Application::LowMemory -= _lowMemory;
    _lowMemory = nullptr;
    ZqBehaviour::OnTeardown();
}

void SystemManager::OnFirstFrame() {
    ZqBehaviour::OnFirstFrame();
    if (_isSecond) {
        return;
    }
    _initialized = false;
    OvaneRoutine::StartRoutine(*this, InitSystem());
}

Engine::Steps SystemManager::InitSystem() {
    co_yield Engine::NextFrame;
    // A copy: a step may run for many frames.
    for (const SystemAssembly::Step step : std::vector(SystemAssembly::prepare)) {
        co_yield step(*this);
    }
    co_yield Initialize();
    const float waitStart = Engine::Time::RealtimeSinceStartup();
    // Start-up counts as finished only when the bundle cache is ready as well, so
    // `EnterFirstStage` keeps waiting through this loop even though all services have started.
    while (!Engine::Bundle::CacheReady()) {
        co_yield Engine::NextFrame;
    }
    Log::Info("SystemManager StartGame Caching ready wait:{0:#.000}",
              {Engine::Time::RealtimeSinceStartup() - waitStart});
    _initialized = true;
}

Engine::Steps SystemManager::Initialize() {
    Diagnostic::Log("SystemManager: Initialize Service", true);
    // A copy: a step may run for many frames.
    for (const SystemAssembly::Step step : std::vector(SystemAssembly::services)) {
        co_yield step(*this);
    }
    Diagnostic::Log("SystemManager: Initialize end", true);
}

void SystemManager::EnterGame() {
    OvaneRoutine::StartRoutine(*this, EnterFirstStage());
}

Engine::Steps SystemManager::EnterFirstStage() {
    while (!_initialized) {
        co_yield Engine::NextFrame;
    }
}

void SystemManager::AddTaskInMainThread(const Action& task) {
    const std::lock_guard lock(_tasksLock);
    // A published batch is not changed again: each change builds a copy and swaps the pointer
    // under the lock. A reader therefore needs the lock only to take the pointer and can walk its
    // batch without it. Ids are given out under the same lock, so they rise in list order.
    auto tasks = std::make_shared<Batch>(*_taskInMainThread);
    tasks->push_back({++_lastTaskId, task});
    _taskInMainThread = std::move(tasks);
}

void SystemManager::RemoveTaskInMainThread(const Action& task) {
    const std::lock_guard lock(_tasksLock);
    auto tasks = std::make_shared<Batch>(*_taskInMainThread);
    // The new batch is published only if a listener was removed. A batch that is already running
    // keeps its own snapshot, so a task removed during it can still run in that frame.
    if (Engine::RemoveListener(*tasks, task, &MainThreadTask::action)) {
        _taskInMainThread = std::move(tasks);
    }
}

std::vector<Action> SystemManager::QueuedTasks() const {
    std::shared_ptr<const Batch> batch;
    {
        const std::lock_guard lock(_tasksLock);
        batch = _taskInMainThread;
    }
    std::vector<Action> tasks;
    tasks.reserve(batch->size());
    for (const MainThreadTask& task : *batch) {
        tasks.push_back(task.action);
    }
    return tasks;
}

void SystemManager::RunMainThreadBatch() {
    // The lock is released before the tasks run. A task may call `AddTaskInMainThread` itself, and
    // taking this non-recursive mutex twice on one thread would not work.
    std::shared_ptr<const Batch> batch;
    {
        const std::lock_guard lock(_tasksLock);
        batch = _taskInMainThread;
    }
    if (batch->empty()) {
        return;
    }
    try {
        for (const MainThreadTask& task : *batch) {
            task.action.CallIfSet();
        }
    } catch (const std::exception& exception) {
        Engine::LuaException::Show(exception);
        Diagnostic::Error("TaskInMainThread ERROR:" +
                              Diagnostic::TruncateString(Engine::Describe(exception), MaxTaskErrorLength),
                          true);
    }
    // Tasks added meanwhile have later ids and stay for the next frame.
    const std::uint64_t lastRun = batch->back().id;
    const std::lock_guard lock(_tasksLock);
    auto rest = std::make_shared<Batch>();
    for (const MainThreadTask& task : *_taskInMainThread) {
        if (task.id > lastRun) {
            rest->push_back(task);
        }
    }
    _taskInMainThread = std::move(rest);
}

void SystemManager::Tick() {
    if (_isSecond) {
        return;
    }
    RunMainThreadBatch();
    // The vector itself is walked, not a copy, so a per-frame function must not add to or remove
    // from `perFrame`.
    for (void (*const batch)() : SystemAssembly::perFrame) {
        batch();
    }
    RunKeyActions();
}

void SystemManager::RunKeyActions() {
    using Engine::KeyCode;
    const std::pair<KeyCode, const Action*> keys[] = {
        {KeyCode::Escape, &KeyEvent_Esc_Action},
        {KeyCode::F1, &KeyEvent_F1_Action},
        {KeyCode::F2, &KeyEvent_F2_Action},
    };
    for (const auto& [key, action] : keys) {
        // A key without an action is skipped before the time check, so pressing it does not use up
        // the shared interval.
        if (!*action || !Engine::Input::GetKeyDown(key)) {
            continue;
        }
        const float now = Engine::Time::RealtimeSinceStartup();
        // With the default interval of 1 second, a press at 10.0 runs, one at 10.8 is ignored
        // without extending the wait, and one at 11.1 runs again. If two keys go down in the same
        // frame, the first in the table wins.
        if (now - _lastTimeResposeKeyEvent > IntervalTimeKeyEvent) {
            _lastTimeResposeKeyEvent = now;
            // The action is copied because it may replace or clear its own member while it runs.
            const Action run = *action;
            run();
        }
    }
}

void SystemManager::LateTick() {
    _taskQueue.LateTick();
}

void SystemManager::PostExpensiveTask(const Ref<Engine::EngineObject>& lifecircleObj, std::string taskName,
                                      const Action& taskAction, int priority) {
    // The deferred queue takes no lock here, unlike the main-thread batch, so a call from another
    // thread is refused with an error.
    if (!ZqApplication::IsMainThread()) {
        throw Engine::InvalidOperationError("PostExpensiveTask只能由主线程调用");
    }
    _taskQueue.PostTask(lifecircleObj, std::move(taskName), taskAction, priority);
}

void SystemManager::OnLowMemory() {
    Diagnostic::Log("SystemManager: OnLowMemory", true);
    if (OnLowMemoryAction) {
        const Engine::Weak<SystemManager> self(this);
        // The action goes through the main-thread batch instead of running inside the signal. The
        // task looks the member up again when it runs, so an action replaced meanwhile is the one
        // called, and a cleared one or a destroyed manager is skipped.
        AddTaskInMainThread([self] {
            if (const Ref<SystemManager> manager = self.Lock()) {
                manager->OnLowMemoryAction.CallIfSet();
            }
        });
    }
}

void SystemManager::StartDelayAction(int delayFrame, float delayTime, const Action& action) {
    StartRoutine(StartDelayActionImp(delayFrame, delayTime, action));
}

// The action is taken by value because the steps outlive the call that started them. With 2 frames
// and 0.5 seconds, two frame waits come first and the half second starts after them; a count or
// time of 0 or less adds no wait.
Engine::Steps SystemManager::StartDelayActionImp(int delayFrame, float delayTime, Action action) {
    if (!action) {
        co_return;
    }
    for (int frame = 0; frame < delayFrame; ++frame) {
        co_yield Engine::NextFrame;
    }
    if (delayTime > 0) {
        co_yield Engine::WaitSeconds(delayTime);
    }
    action();
}

void SystemManager::showStage(const Engine::Type& stageType, const std::string& sceneName, bool needLoadScene,
                              const StageCallback& addStageCallBack) {
    const Ref<IStageRunner> runner = Services::GetService<IStageRunner>();
    if (!runner) {
        throw Engine::InvalidOperationError("Stages cannot be shown before the stage runner has started.");
    }
    runner->ShowStage(stageType, sceneName, needLoadScene, addStageCallBack);
    // The switch itself needs no manager, only the runner. Without a live manager the request
    // still stands, and just the later unloading of assets is left out.
    if (const Ref<SystemManager> system = getInstance(); system && !system->Destroyed()) {
        system->StageShownNotify(stageType);
    }
}

void SystemManager::LogShowStage(const Engine::Type& stageType, const std::string& sceneName,
                                 bool needLoadScene) {
    Diagnostic::Level_Log(
        "showStage<{0}>({1}, {2})",
        {Engine::Value(stageType.Name()), Engine::Value(sceneName), Engine::Value(needLoadScene)});
}

Ref<IStage> SystemManager::GetStage() const {
    const Ref<IStageRunner> runner = Services::GetService<IStageRunner>();
    return runner ? runner->CurrentStage() : nullptr;
}

std::optional<std::string> SystemManager::GetStageName() const {
    // The hook receives none when there is no runner or no current stage, so it must accept that.
    return SystemAssembly::stageName ? SystemAssembly::stageName(GetStage()) : std::nullopt;
}

Ref<PopLayout> SystemManager::ShowDialog(const Engine::Type& panelType, bool mode) {
    return SystemAssembly::showDialog ? SystemAssembly::showDialog(*this, panelType, mode) : nullptr;
}

void SystemManager::StageShownNotify(const Engine::Type&) {
    StartRoutine(StageShownImp());
}

Engine::Steps SystemManager::StageShownImp() {
    // `showStage` starts these steps right after the request, and the runner returns at once, so
    // the frames count from the request and not from the end of the switch.
    co_yield Routine::WaitForNumberOfFrames(StageShownFrames);
    Engine::Resources::UnloadUnusedAssets();
    NotifyGC();
}

void SystemManager::NotifyGC() {
    // The host's memory is not collected: only the scripts' collection, which their host adds, has work.
    Diagnostic::Log("SystemManager: NotifyGC", true);
}

Engine::Steps SystemManager::UnloadUnusedAsset(bool clearCache) {
    // This is a plain function that hands on the hook's steps, so the error is thrown at the call
    // and not when the steps are first run.
    if (!SystemAssembly::unloadUnusedAssets) {
        throw Engine::InvalidOperationError(
            "Assets cannot be unloaded before the asset service has started.");
    }
    return SystemAssembly::unloadUnusedAssets(clearCache);
}

double SystemManager::GetCurrentClientTime() const {
    return (Engine::DateTime::Now() - dateTime1970).TotalSeconds();
}

double SystemManager::CurrentTimeMillis() const {
    return (Engine::DateTime::Now() - dateTime1970).TotalMilliseconds();
}

void SystemManager::SyncServerTime(double serverSeconds) {
    _syncServerSeconds = serverSeconds;
    // Both clocks are recorded together, because the server time is later rebuilt from their
    // difference.
    _syncClientSeconds = GetCurrentClientTime();
}

double SystemManager::GetCurrentServerTime() const {
    if (_syncServerSeconds < 0) {
        return 0;
    }
    // Adds the local time passed since the synchronisation. If the server said 1000 when the
    // client clock read 5000, a client clock of 5030 gives 1030.
    return _syncServerSeconds + (GetCurrentClientTime() - _syncClientSeconds);
}

void SystemManager::InitRawResolution() {
    // A width of 0 means nothing has been recorded yet. The recording has to happen before the
    // first change of resolution, since afterwards the screen would report the changed size.
    if (_raw_width != 0) {
        return;
    }
    _raw_width = Engine::Screen::Width();
    _raw_height = Engine::Screen::Height();
    Diagnostic::Log(Engine::Format("Raw Resolution: {0}x{1}", _raw_width, _raw_height), true);
}

void SystemManager::SetResolution(int width) {
    if (width != Engine::Screen::Width()) {
        StartRoutine(DoSetResolution(width));
    }
}

Engine::Steps SystemManager::DoSetResolution(int width) {
    if (Engine::Application::IsEditor()) {
        co_return;
    }
    InitRawResolution();
    // No width below 1 can be drawn, and the cameras must not be switched off for one.
    if (_raw_width * _raw_height == 0 || width < 1) {
        co_return;
    }
    int height = _raw_height;
    // With a recorded 1920x1080, the limit is 1820: a width of 1280 gives 1080 / 1920 * 1280 = 720
    // as the height, while 1850 falls into the other branch and gives 1920x1080. The division is
    // done in floats because in integers it would be 0 for a landscape screen.
    if (width < _raw_width - ResolutionMargin) {
        height = static_cast<int>(static_cast<float>(_raw_height) / static_cast<float>(_raw_width) *
                                  static_cast<float>(width));
    } else {
        width = _raw_width;
    }
    Diagnostic::Log(Engine::Format("SetResolution: {0}x{1} currentResolution:{2}x{3}", width, height,
                                   Engine::Screen::Width(), Engine::Screen::Height()),
                    true);
    co_yield Engine::WaitEndOfFrame();
    // The list is kept across the wait so that the cameras switched off here are the ones switched
    // on again.
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::AllCameras();
    for (const Ref<Engine::Camera>& camera : cameras) {
        camera->SetEnabled(false);
    }
    Engine::Screen::SetResolution(width, height, true);
    co_yield Engine::WaitEndOfFrame();
    for (const Ref<Engine::Camera>& camera : cameras) {
        // A frame end has passed since the list was taken, so a camera may be gone by now.
        if (camera) {
            camera->SetEnabled(true);
        }
    }
}

void SystemManager::EnableProfiler(bool enabl) {
    // Only direct children are searched, and the first one with the name is switched. Without such
    // a child nothing happens.
    for (const Ref<Engine::SceneObject>& child : std::vector(sceneObject().Children())) {
        if (child->Name() == "DebugCanvas") {
            child->SetActive(enabl);
            return;
        }
    }
}

} // namespace ZqFrame
