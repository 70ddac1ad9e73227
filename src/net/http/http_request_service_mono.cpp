#include "net/http/http_request_service_mono.h"

#include "core/system/system_manager.h"
#include "net/http/http_request_service.h"
#include "runtime/console.h"
#include "scene/scene_object.h"

namespace ZqFrame {

void HttpRequestServiceMono::TryInit() {
    if (!_isInit || !_instance) {
        _isInit = true;
        Instance();
    }
}

HttpRequestServiceMono& HttpRequestServiceMono::Instance() {
    if (!_instance) {
        // The pump lives on the system object; before there is one, on an object of its own that survives
        // scene loads as well.
        Engine::Ref<Engine::SceneObject> host;
        if (const Engine::Ref<SystemManager> system = SystemManager::getInstance()) {
            host = Engine::Ref<Engine::SceneObject>(&system->sceneObject());
        } else {
            host = Engine::New<Engine::SceneObject>("HttpRequestService");
            Engine::EngineObject::DontDestroyOnLoad(host);
        }
        _instance = host->AddComponent<HttpRequestServiceMono>();
    }
    return *_instance;
}

void HttpRequestServiceMono::Enqueue(Engine::Action action) {
    _mainThreadAction.push_back(std::move(action));
}

void HttpRequestServiceMono::Tick() {
    HttpRequestService::Tick();
    // An action that throws leaves the rest for the next frame.
    while (!_mainThreadAction.empty()) {
        const Engine::Action action = std::move(_mainThreadAction.front());
        _mainThreadAction.pop_front();
        if (!Engine::Guarded([&] { action(); })) {
            return;
        }
    }
}

} // namespace ZqFrame
