#include "net/http/http_request_service_mono.h"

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
        const auto host = Engine::New<Engine::SceneObject>("HttpRequestService");
        Engine::EngineObject::DontDestroyOnLoad(host);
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
