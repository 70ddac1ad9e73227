#pragma once

#include "core/services/scene_load.h"
#include "core/services/service_behaviour.h"
#include "scene/scene_manager.h"

namespace ZqFrame {

class IAssetService;

/// Tells its listeners when the engine has loaded a scene. It registers under `ISceneLoad` at once.
class ZQ_CLASS SceneLoader : public ServiceBehaviour, public ISceneLoad {
public:
    /// Needs the asset service.
    void LoadScene(const std::string& scene) override;
    ZQ_PROPERTY bool Loading() const override;

    /// Takes the asset service, which starts first, and registers.
    Engine::Steps BindService() override;

protected:
    void OnCreate() override;
    void OnTeardown() override;

private:
    void HandleSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode mode);

    Engine::Ref<IAssetService> _AssetService;
    Engine::Delegate<void(Engine::Scene, Engine::LoadSceneMode)> _sceneLoaded;
};

} // namespace ZqFrame
