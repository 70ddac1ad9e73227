#pragma once

#include "core/objects/zq_behaviour.h"
#include "net/startup/assembly_loader.h"
#include "runtime/console.h"
#include "shell/launch/gl_logger.h"

namespace ZqPlugins {

/// Starts the game through the code loader once the downloaded files have been checked: the application
/// component that the loader names, else the one of the packaged "Prefabs/AppScript" template, is added to
/// this object, which then is the system object. Meanwhile the engine's errors also go to the launcher's
/// own log, "GameLancherLog.txt" in the storage folder.
class ZQ_CLASS GameLancher : public ZqFrame::ZqBehaviour {
public:
    static constexpr std::string_view LogFileName = "GameLancherLog.txt";
    static constexpr std::string_view AppTemplatePath = "Prefabs/AppScript";

protected:
    void OnCreate() override;
    void OnTeardown() override;

private:
    void OnAssemblyLoaded(Engine::TypeRef type);
    void StartPackagedApplication();
    void HandleLog(const std::string& text, const std::string& stackTrace, Engine::LogType type);

    Engine::Weak<AssemblyLoader> _assemLoader;
    Engine::Ref<GLLogger> _logger;
    Engine::LogCallback _logListener;
};

} // namespace ZqPlugins
