/*
 * Scene requests go out through the asset service, while the end of a load comes back from the
 * engine's own event and is passed on to the listeners. The event is followed from creation to
 * teardown, but requests work only after binding.
 */
#include "assets/service/scene_loader.h"

#include "assets/service/i_asset_service.h"
#include "core/services/services.h"
#include "runtime/console.h"

namespace ZqFrame {

Engine::Steps SceneLoader::BindService() {
    _AssetService = Services::GetAssetService();
    Services::AddService<ISceneLoad>(Engine::Ref<ISceneLoad>(this));
    co_return;
}

void SceneLoader::LoadScene(const std::string& scene) {
    if (!_AssetService) {
        throw Engine::InvalidOperationError("A scene cannot be loaded before the asset service has started.");
    }
    _AssetService->loadLevel("scene/" + scene, scene);
}

// Before binding this answers false, where a load request would throw.
bool SceneLoader::Loading() const {
    return _AssetService && _AssetService->Loading();
}

void SceneLoader::OnCreate() {
    ServiceBehaviour::OnCreate();
    _sceneLoaded = {this, &SceneLoader::HandleSceneLoaded};
    Engine::SceneManager::SceneLoaded += _sceneLoaded;
}

void SceneLoader::OnTeardown() {
    // The stored delegate is the one that was added, so the removal matches it.
    Engine::SceneManager::SceneLoaded -= _sceneLoaded;
    _sceneLoaded = nullptr;
    ServiceBehaviour::OnTeardown();
}

void SceneLoader::HandleSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode mode) {
    Engine::Console::Log("SceneLoader OnSceneLoaded:" + scene.Name +
                         " mode:" + Engine::Value(mode).ToString());
    SceneLoadEndHandler(this, nullptr);
}

} // namespace ZqFrame
