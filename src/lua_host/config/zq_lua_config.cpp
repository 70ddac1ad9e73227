#include "lua_host/config/zq_lua_config.h"

#include "core/log/log.h"
#include "host/application.h"
#include "lua_host/behaviour/lua_behaviour_proxy.h"
#include "runtime/text.h"

namespace LuaFramework {

using namespace Engine;

Ref<ZqLuaConfig> ZqLuaConfig::Instance() {
    const Ref<ZqLuaConfig> config =
        ZqFrame::ConfigBindings<ZqLuaConfig>::Instance([] { return bindConfig(ZqFrame::Priority5()); });
    static std::once_flag once;
    std::call_once(once, [] {
        ZqFrame::Log::Info("ZqLuaConfig init");
        ZqPlugins::ScriptBinding::ScriptBehaviourBinder::proxyCreator = &LuaBehaviourProxy::CreateInstance;
    });
    return config;
}

Ref<ZqLuaConfig> ZqLuaConfig::bindConfig(ZqFrame::PriorityBase) {
    throw InvalidOperationError("绑定配置失败,没有可用的配置类型");
}

Ref<LuaRuntimeConfig> ZqLuaConfig::RuntimeConfig() {
    if (!_runtimeConfig) {
        _runtimeConfig = LoadRuntimeConfig();
    }
    return _runtimeConfig;
}

Ref<LuaEditorConfig> ZqLuaConfig::EditorConfig() {
    if (!_editorConfig) {
        _editorConfig = LoadEditorConfig();
    }
    return _editorConfig;
}

std::vector<std::string> ZqLuaConfig::spell(const std::vector<std::string>& a,
                                            const std::vector<std::string>& b) {
    std::vector<std::string> joined = a;
    for (const std::string& item : b) {
        if (std::ranges::find(joined, item) == joined.end()) {
            joined.push_back(item);
        }
    }
    return joined;
}

OrderedMap<std::string, std::string> ZqLuaConfig::spell(const OrderedMap<std::string, std::string>& a,
                                                        const OrderedMap<std::string, std::string>& b) {
    OrderedMap<std::string, std::string> joined = a;
    for (const auto& [key, value] : b) {
        joined[key] = value;
    }
    return joined;
}

std::string LuaFrameworkConfig::AppName() {
    return ZqLuaConfig::Instance()->RuntimeConfig()->AppName();
}

std::string LuaFrameworkConfig::LuaScriptAssetBundleName() {
    return ZqLuaConfig::Instance()->RuntimeConfig()->LuaScriptAssetBundleName();
}

bool LuaFrameworkConfig::LuaBundleMode() {
    return ZqLuaConfig::Instance()->RuntimeConfig()->LuaBundleMode();
}

bool LuaFrameworkConfig::EnablePB() {
    return ZqLuaConfig::Instance()->RuntimeConfig()->EnablePB();
}

bool LuaFrameworkConfig::EnablePBC() {
    return ZqLuaConfig::Instance()->RuntimeConfig()->EnablePBC();
}

std::string LuaFrameworkConfig::LuaTableFrameworkDirPath() {
    return ZqLuaConfig::Instance()->EditorConfig()->LuaTableDir();
}

std::string LuaFrameworkConfig::DataPath() {
    return Application::PersistentDataPath() + "/" + ToLower(AppName()) + "/";
}

std::string LuaConst::zbsDir() {
    return ZqLuaConfig::Instance()->RuntimeConfig()->LuaResDir() + "/mobdebug/";
}

} // namespace LuaFramework
