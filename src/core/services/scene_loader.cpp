#include "core/services/scene_loader.h"

#include "core/services/services.h"
#include "runtime/console.h"

namespace ZqFrame {

Engine::Steps SceneLoader::BindService() {
    Services::AddService<ISceneLoad>(Engine::Ref<ISceneLoad>(this));
    co_return;
}

void SceneLoader::OnCreate() {
    ServiceBehaviour::OnCreate();
    _sceneLoaded = {this, &SceneLoader::HandleSceneLoaded};
    Engine::SceneManager::SceneLoaded += _sceneLoaded;
}

void SceneLoader::OnTeardown() {
    Engine::SceneManager::SceneLoaded -= _sceneLoaded;
    _sceneLoaded = nullptr;
    ServiceBehaviour::OnTeardown();
}

void SceneLoader::HandleSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode mode) {
    Engine::Console::Log("SceneLoader OnSceneLoaded:" + scene.Name +
                         " mode:" + Engine::Value(mode).ToString());
    _SceneLoadHandler(this, nullptr);
}

} // namespace ZqFrame
