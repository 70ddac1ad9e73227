/*
 * Picks the application component, puts it on its own scene object and then destroys itself. The
 * loader's callback decides between the loaded type and the packaged template. From creation to
 * teardown, a console listener copies errors into a separate log file.
 */
#include "shell/launch/game_lancher.h"

#include "bundle/resources.h"
#include "core/config/game_environment.h"
#include "runtime/format.h"
#include "scene/transform.h"

namespace ZqPlugins {

using Engine::Ref;

void GameLancher::OnCreate() {
    ZqBehaviour::OnCreate();
    // Created before the listener is registered, because HandleLog uses the logger without a null
    // check.
    _logger = Engine::New<GLLogger>(GameEnvironment::StoragePath() + std::string(LogFileName));
    _logListener = {this, &GameLancher::HandleLog};
    Engine::Console::MessageReceived += _logListener;
    const Ref<AssemblyLoader> loader = sceneObject().AddComponent<AssemblyLoader>();
    loader->AssemblyLoadedCb = {this, &GameLancher::OnAssemblyLoaded};
    _assemLoader = loader;
}

void GameLancher::OnAssemblyLoaded(Engine::TypeRef type) {
    const Ref<AssemblyLoader> loader = _assemLoader.Lock();
    // The loader is held weakly; if it is gone, the error text is empty and the type alone
    // decides.
    const std::string error = loader ? loader->AssemblyError() : "";
    if (type && error.empty()) {
        sceneObject().AddComponent(*type);
        // Destroys just this component, so the scene object lives on with the application
        // component.
        Engine::Destroy(Ref<GameLancher>(this));
        return;
    }
    // The listener is still registered, so this message also reaches the launcher's own log.
    Engine::Console::LogError(error);
    StartPackagedApplication();
}

void GameLancher::StartPackagedApplication() {
    const Ref<Engine::SceneObject> application =
        Engine::Resources::Load<Engine::SceneObject>(AppTemplatePath);
    // Without a template the launcher is not destroyed and keeps logging.
    if (!application) {
        Engine::Console::LogError(" load application object error ");
        return;
    }
    // The template's transform only places it; its first other component is the application.
    for (const Ref<Engine::Component>& component : application->Components()) {
        if (!component.As<Engine::Transform>()) {
            // Adds a new component of the same type; the field values set on the template are not
            // copied here.
            sceneObject().AddComponent(component->GetType());
            break;
        }
    }
    Engine::Destroy(Ref<GameLancher>(this));
}

// Other kinds, such as warnings, are ignored. Exceptions carry their stack trace, plain errors
// just the text.
void GameLancher::HandleLog(const std::string& text, const std::string& stackTrace, Engine::LogType type) {
    if (type == Engine::LogType::Error) {
        _logger->WriteLog(text);
    } else if (type == Engine::LogType::Exception) {
        _logger->WriteLog(
            Engine::Format("Ovane Exception condition={0} \n stackTrace={1}", text, stackTrace));
    }
}

void GameLancher::OnTeardown() {
    // The listener holds the launcher, which holds the listener: both go now.
    if (_logListener) {
        // Unsubscribes before the logger shuts down, so later messages no longer arrive here.
        Engine::Console::MessageReceived -= _logListener;
        _logListener = nullptr;
    }
    if (_logger) {
        _logger->Shutdown();
    }
    ZqBehaviour::OnTeardown();
}

} // namespace ZqPlugins
