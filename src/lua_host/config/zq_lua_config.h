#pragma once

#include "core/config/priority.h"
#include "lua_host/config/lua_runtime_config.h"
#include "runtime/containers.h"

namespace LuaFramework {

/// The Lua host's configuration, chosen once from the strongest binding that a layer offers: the game binds
/// its `ClientLuaConfig`.
class ZQ_CLASS ZqLuaConfig : public Engine::Object {
public:
    ZQ_PROPERTY static Engine::Ref<ZqLuaConfig> Instance();

    /// The framework's own binding, which has no configuration to give.
    ZQ_NATIVE static Engine::Ref<ZqLuaConfig> bindConfig(ZqFrame::PriorityBase);

    ZQ_PROPERTY Engine::Ref<LuaRuntimeConfig> RuntimeConfig();
    ZQ_PROPERTY Engine::Ref<LuaEditorConfig> EditorConfig();

    /// The items of `a`, then those of `b` that are not yet there.
    static std::vector<std::string> spell(const std::vector<std::string>& a,
                                          const std::vector<std::string>& b);
    /// The entries of `a`, with those of `b` set over them.
    static Engine::OrderedMap<std::string, std::string>
    spell(const Engine::OrderedMap<std::string, std::string>& a,
          const Engine::OrderedMap<std::string, std::string>& b);

protected:
    virtual Engine::Ref<LuaRuntimeConfig> LoadRuntimeConfig() = 0;
    virtual Engine::Ref<LuaEditorConfig> LoadEditorConfig() = 0;

private:
    Engine::Ref<LuaRuntimeConfig> _runtimeConfig;
    Engine::Ref<LuaEditorConfig> _editorConfig;
};

/// The Lua host's settings in one place.
class ZQ_CLASS LuaFrameworkConfig {
public:
    ZQ_PROPERTY static std::string AppName();
    ZQ_PROPERTY static std::string GameCodeName() { return AppName(); }
    ZQ_PROPERTY static std::string LuaScriptAssetBundleName();
    ZQ_PROPERTY static bool LuaBundleMode();
    ZQ_PROPERTY static bool EnablePB();
    ZQ_PROPERTY static bool EnablePBC();
    ZQ_PROPERTY static bool EnableKORVALUA() { return false; }
    ZQ_PROPERTY static std::string LuaTableFrameworkDirPath();
    /// The persistent data folder + "/" + the lower-case application name + "/".
    ZQ_PROPERTY static std::string DataPath();
};

/// The binding layer's switches, as this build sets them.
class ZQ_CLASS LuaConst {
public:
    static inline std::string osDir = "Android";
    /// Opens "socket.core" and "mime.core" at the next VM start.
    static inline bool openLuaSocket = false;
    static inline bool openZbsDebugger = false;
    /// The folder of the remote debugger's scripts.
    ZQ_PROPERTY static std::string zbsDir();
};

} // namespace LuaFramework
