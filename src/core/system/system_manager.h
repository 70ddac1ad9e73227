#pragma once

#include "core/objects/zq_behaviour.h"
#include "core/stages/i_stage_runner.h"
#include "core/threads/task_queue.h"
#include "host/application.h"
#include "scene/scene_object.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace ZqFrame {

class PopLayout;
class PopManager;

/// The single system component. It starts every service, runs the main-thread batch once a frame and the
/// deferred tasks late in it, answers low-memory signals and keeps the server time.
class ZQ_CLASS SystemManager : public ZqBehaviour {
public:
    /// None before one has been created.
    static Engine::Ref<SystemManager> getInstance();

    /// False until the start-up chain has ended.
    ZQ_PROPERTY bool initialized() const { return _initialized; }
    /// The application-wide pop-up stack, for system dialogs. A script may put another in its place.
    ZQ_PROPERTY const Engine::Ref<ZqFrame::PopManager>& PopManager() const { return _popManager; }
    ZQ_PROPERTY void SetPopManager(Engine::Ref<ZqFrame::PopManager> manager) {
        _popManager = std::move(manager);
    }

    /// Set by scripts; run in the main-thread batch after a low-memory signal.
    Engine::Action OnLowMemoryAction;
    /// Set by scripts; run when the key goes down, at most once in `IntervalTimeKeyEvent` seconds for the
    /// three together.
    Engine::Action KeyEvent_Esc_Action;
    Engine::Action KeyEvent_F1_Action;
    Engine::Action KeyEvent_F2_Action;
    float IntervalTimeKeyEvent = 1.0f;

    /// From any thread: runs the task on the main thread in the next batch, after those added before it. A
    /// task that throws is logged and the rest of its batch is dropped.
    void AddTaskInMainThread(const Engine::Action& task);
    void RemoveTaskInMainThread(const Engine::Action& task);
    /// The tasks waiting for the next batch, in their order.
    ZQ_NATIVE std::vector<Engine::Action> QueuedTasks() const;

    /// Main thread only: expensive work for the deferred queue; 0 runs first, 100 is normal, 200 low.
    void PostExpensiveTask(const Engine::Ref<Engine::EngineObject>& lifecircleObj, std::string taskName,
                           const Engine::Action& taskAction, int priority);

    /// Asks the stage runner for a stage of that class, a `BaseStage`, then has the unused assets unloaded.
    static void showStage(const Engine::Type& stageType, const std::string& sceneName, bool needLoadScene,
                          const StageCallback& addStageCallBack);
    template <class T>
    static void showStage(const std::string& sceneName, bool needLoadScene,
                          const StageCallback& addStageCallBack = {}) {
        LogShowStage(Engine::TypeOf<T>(), sceneName, needLoadScene);
        showStage(Engine::TypeOf<T>(), sceneName, needLoadScene, addStageCallBack);
    }
    /// None before the first stage.
    Engine::Ref<IStage> GetStage() const;
    /// The name of the current stage, while it lives; none otherwise.
    std::optional<std::string> GetStageName() const;
    /// A pop-up in the application-wide stack with a panel of the type, which must be a `UIPanel`.
    Engine::Ref<PopLayout> ShowDialog(const Engine::Type& panelType, bool mode);
    template <class T>
    Engine::Ref<PopLayout> ShowDialog(bool mode) {
        return ShowDialog(Engine::TypeOf<T>(), mode);
    }

    /// Starts `EnterFirstStage`. The splash calls it.
    virtual void EnterGame();
    /// The main-thread batch, then the key actions.
    void Tick() override;
    /// The deferred tasks.
    void LateTick() override;
    /// Waits a frame, then for `Initialize`, then sets `initialized`.
    virtual Engine::Steps InitSystem();
    /// Adds each service and waits for its start-up, in order.
    virtual Engine::Steps Initialize();
    /// Waits until the start-up chain has ended.
    virtual Engine::Steps EnterFirstStage();
    /// Whether start-up starts the shader service.
    virtual bool EnableShaderManager() { return true; }
    virtual void OnLowMemory();
    /// Runs the action after `delayFrame` frames and then `delayTime` seconds of game time.
    virtual void StartDelayAction(int delayFrame, float delayTime, const Engine::Action& action);
    /// Five frames after a stage was shown, unloads the unused assets and collects.
    virtual void StageShownNotify(const Engine::Type& stageType);
    virtual void NotifyGC();
    /// Unloads the assets that nothing uses, and with `clearCache` the asset cache too, then waits until the
    /// engine has unloaded its own.
    virtual Engine::Steps UnloadUnusedAsset(bool clearCache);

    void SyncServerTime(double serverSeconds);
    /// -1 before the first synchronisation.
    double getLastSyncServerTime() const { return _syncServerSeconds; }
    /// The local wall-clock time as seconds since 1970, without a zone conversion.
    double GetCurrentClientTime() const;
    double CurrentTimeMillis() const;
    /// 0 before the first synchronisation.
    double GetCurrentServerTime() const;

    /// Records the screen's resolution, once.
    void InitRawResolution();
    /// Lowers the resolution to that width, keeping the recorded aspect; a width within 100 pixels of the
    /// recorded one, or above it, restores the recorded resolution.
    void SetResolution(int width);
    void SetRawResolution() { SetResolution(_raw_width); }

    /// Shows or hides the debug overlay, the child "DebugCanvas" of the system object.
    void EnableProfiler(bool enabl);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

    /// Adds a service to the system object and waits for its start-up.
    template <class Service>
    Engine::Steps AddService() {
        return sceneObject().AddComponent<Service>()->Initialize();
    }

private:
    struct MainThreadTask {
        std::uint64_t id;
        Engine::Action action;
    };
    using Batch = std::vector<MainThreadTask>;

    static void LogShowStage(const Engine::Type& stageType, const std::string& sceneName, bool needLoadScene);
    Engine::Steps StartDelayActionImp(int delayFrame, float delayTime, Engine::Action action);
    Engine::Steps StageShownImp();
    Engine::Steps DoSetResolution(int width);
    void RunMainThreadBatch();
    void RunKeyActions();

    bool _initialized = false;
    /// Refused: another system manager runs.
    bool _isSecond = false;
    Engine::Ref<ZqFrame::PopManager> _popManager;
    TaskQueue _taskQueue;
    decltype(Engine::Application::LowMemory)::Listener _lowMemory;

    mutable std::mutex _tasksLock;
    std::shared_ptr<const Batch> _taskInMainThread = std::make_shared<Batch>();
    std::uint64_t _lastTaskId = 0;

    double _syncServerSeconds = -1.0;
    double _syncClientSeconds = 0;
    float _lastTimeResposeKeyEvent = 0;
    int _raw_width = 0;
    int _raw_height = 0;
};

} // namespace ZqFrame
