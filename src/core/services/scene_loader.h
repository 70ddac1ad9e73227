#pragma once

#include "core/services/scene_load.h"
#include "core/services/service_behaviour.h"
#include "runtime/event.h"
#include "scene/scene_manager.h"

namespace ZqFrame {

/// Tells its listeners when the engine has loaded a scene. It registers under `ISceneLoad` at once.
class ZQ_CLASS SceneLoader : public ServiceBehaviour, public ISceneLoad {
public:
    void AddSceneLoadEndHandler(const ZqEventHandler& handler) override { _SceneLoadHandler += handler; }
    void RemoveSceneLoadEndHandler(const ZqEventHandler& handler) override { _SceneLoadHandler -= handler; }

    Engine::Steps BindService() override;

protected:
    void OnCreate() override;
    void OnTeardown() override;

private:
    void HandleSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode mode);

    Engine::Event<void(Engine::Ref<Engine::Object>, Engine::Ref<ZqEventArgs>)> _SceneLoadHandler;
    Engine::Delegate<void(Engine::Scene, Engine::LoadSceneMode)> _sceneLoaded;
};

} // namespace ZqFrame
