#include "core/system/zq_application.h"

#include "core/log/diagnostic.h"
#include "host/application.h"
#include "reflect/type.h"
#include "runtime/console.h"
#include "runtime/date_time.h"
#include "scene/time.h"
#include "web/http_client.h"

#include <unistd.h>

#include <atomic>

namespace ZqFrame {
namespace {

constexpr int TargetFrameRate = 30;
constexpr int MaxConnectionsPerHost = 128;

std::atomic<int> mainThreadId = 0;
std::atomic<std::int64_t> startupTime = 0;

std::int64_t UtcMilliseconds() {
    return Engine::DateTime::UtcNow().Ticks() / Engine::TimeSpan::TicksPerMillisecond;
}

} // namespace

int ZqApplication::ID_MainThread() {
    return mainThreadId;
}

std::int64_t ZqApplication::StartupTime() {
    return startupTime;
}

bool ZqApplication::IsMainThread() {
    return CurrentThreadId() == mainThreadId;
}

float ZqApplication::realtimeSinceStartup() {
    const std::int64_t start = startupTime;
    return start == 0 ? 0 : static_cast<float>(UtcMilliseconds() - start) / 1000;
}

int ZqApplication::CurrentThreadId() {
    return static_cast<int>(gettid());
}

void ZqApplication::Quit(int code) {
    Diagnostic::Log("ZqApplication.ForceExit:" + std::to_string(code), true);
    OnApplicationExitCB.CallIfSet();
    if (QuitHandle) {
        QuitHandle(code);
    } else {
        Engine::Application::Quit(code);
    }
}

Engine::Ref<SystemManager> ZqApplication::CreateSystemManager(const Engine::Type& type) {
    const Engine::Ref<SystemManager> manager = sceneObject().AddComponent(type).As<SystemManager>();
    if (!manager) {
        throw Engine::InvalidCastError(type.FullName() + " is not a system manager.");
    }
    gameSystem = manager;
    return manager;
}

void ZqApplication::OnCreate() {
    ZqBehaviour::OnCreate();
    static Engine::Weak<ZqApplication> first;
    if (const Engine::Ref<ZqApplication> running = first.Lock(); running && running.Stored() != this) {
        // A second application would close the log of the first when it goes.
        _isSecond = true;
        Engine::Console::LogError("A second ZqApplication is refused; " + running->sceneObject().Name() +
                                  " has one.");
        Engine::EngineObject::Destroy(Engine::Ref<Engine::EngineObject>(this));
        return;
    }
    first = this;
    const float engineSeconds = Engine::Time::RealtimeSinceStartup();
    startupTime = UtcMilliseconds() - static_cast<std::int64_t>(engineSeconds * 1000.0f);
    mainThreadId = CurrentThreadId();
    Engine::Application::SetTargetFrameRate(TargetFrameRate);
    // Certificates are checked by the transfer layer itself; zip entry names are UTF-8 throughout.
    Engine::HttpClientRequest::SetMaxConnectionsPerHost(MaxConnectionsPerHost);
}

void ZqApplication::OnTeardown() {
    if (!_isSecond) {
        Diagnostic::Shutdown();
    }
    ZqBehaviour::OnTeardown();
}

} // namespace ZqFrame
