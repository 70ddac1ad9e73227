#pragma once

#include "core/system/system_manager.h"

#include <cstdint>

namespace ZqFrame {

/// The application component of the boot scene. When it is created it fixes what every thread may read (the
/// start time, the main thread) and the frame rate, and adds the system manager to its own object.
class ZQ_CLASS ZqApplication : public ZqBehaviour {
public:
    /// The id of the thread that created the application object; 0 until then.
    static int ID_MainThread();
    /// The wall-clock instant of engine start in milliseconds since 0001-01-01 UTC; 0 until set.
    static std::int64_t StartupTime();

    /// Run by `Quit` before the application ends.
    static inline Engine::Action OnApplicationExitCB;
    /// When set, `Quit` hands it the exit code instead of ending the application.
    static inline Engine::Delegate<void(int)> QuitHandle;

    /// From any thread.
    static bool IsMainThread();
    /// Seconds since engine start from the wall clock, so any thread may ask; 0 before the application
    /// object.
    static float realtimeSinceStartup();
    /// Logs the code, runs the exit callback, then hands the code to `QuitHandle` or ends the application.
    static void Quit(int code);

    /// The id of the calling thread.
    static int CurrentThreadId();

    /// Lua class name of the first stage, set in the boot scene.
    std::string firstStage;
    /// Set in the boot scene; nothing reads them.
    Engine::Weak<Engine::Component> poolManager;
    Engine::Weak<Engine::SceneObject> sound;

    /// Adds a system manager of that type to this object; anything but a system manager is an invalid cast.
    Engine::Ref<SystemManager> CreateSystemManager(const Engine::Type& type);
    template <class T>
    Engine::Ref<SystemManager> CreateSystemManager() {
        return gameSystem = sceneObject().AddComponent<T>();
    }
    Engine::Ref<SystemManager> getSystemManager() const { return gameSystem.Lock(); }

protected:
    void OnCreate() override;
    /// Closes the log for good.
    void OnTeardown() override;

    Engine::Weak<SystemManager> gameSystem;

private:
    bool _isSecond = false;
};

} // namespace ZqFrame
