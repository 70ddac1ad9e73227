#pragma once

#include "core/objects/zq_object.h"
#include "lua/lua_state.h"
#include "lua_host/behaviour/lua_behaviour_class_cache.h"
#include "runtime/steps.h"

#include <map>

namespace LuaFramework {

class LuaFileUtils;

/// The one host of the game's Lua VM. It waits for its script loader, builds the VM with the native modules
/// and the script API, runs the boot modules and the main function, and loads behaviour classes once per
/// name. A restart closes the VM and builds it again inside the same object. Main thread only.
class ZQ_CLASS ULuaManager final : public ZqFrame::ZqObject {
public:
    static constexpr std::string_view lua_func__loadBehaviourClass = "load_behaviour_class";
    static constexpr std::string_view lua_func__loadMiddleclassClass = "load_middleclass_class";

    /// Made on first use, and owned by the system manager when there is one.
    ZQ_PROPERTY static Engine::Ref<ULuaManager> instance();

    /// The VM is up and takes stage requests.
    ZQ_PROPERTY bool available() const { return _available; }
    ZQ_PROPERTY void Setavailable(bool available) { _available = available; }
    /// The whole script API is registered and the main module has run.
    ZQ_PROPERTY bool Registered() const { return _registered; }
    ZQ_PROPERTY bool IsReady() const { return _lua != nullptr; }
    ZQ_PROPERTY const Engine::Ref<LuaFileUtils>& Loader() const { return _loader; }
    ZQ_NATIVE Engine::LuaState* getLuaState() const { return _lua.Get(); }

    /// Makes the loader, waits for it, then builds the VM.
    Engine::Steps Initialize();
    void RequestStopService() { _available = false; }

    /// Builds the VM when there is none. Throws, and makes none, while the loader is not ready.
    void CheckLuaState();
    ZQ_NATIVE Engine::LuaState& GetState();
    Engine::Value Require(const std::string& name);
    std::vector<Engine::Value> DoFile(const std::string& filename);
    ZQ_NATIVE bool CheckLuaStateValid(const Engine::LuaState* state);

    /// The class table that `load_middleclass_class` gives, or none.
    Engine::Ref<Engine::LuaTable> RequireClass(const std::string& className);
    /// The cache of the class, made at the first request and kept for the life of the VM, failed or not.
    Engine::Ref<LuaBehaviourClassCache> LoadLuaBehaviourClass(const std::string& luaName);

    /// None when there is no such global function.
    std::vector<Engine::Value> CallFunction(const std::string& funcName,
                                            const Engine::Params<Engine::Value>& args);
    std::vector<Engine::Value> CallFunctionEx1(const std::string& funcName, const Engine::Value& arg);
    /// Calls `tableName.functionName(table, args...)`.
    std::vector<Engine::Value> CallTableFunction(const std::string& functionName,
                                                 const std::string& tableName,
                                                 const Engine::Params<Engine::Value>& args);

    /// Lets go of the objects that Lua holds but the engine has destroyed, then collects.
    void LuaGC();
    /// In kilobytes; 0 without a VM.
    static int LuaMem();
    static void GC();
    /// Closes the VM of the singleton.
    static void Clear();

    /// Lets go of the class caches, the VM and the loader. The flags stay as they are.
    void Close();
    void Dispose() override;

    ZQ_NATIVE static int LuaOpen_Socket_Core(lua_State* lua);
    ZQ_NATIVE static int LuaOpen_Mime_Core(lua_State* lua);

private:
    void InitLoader();
    /// Logs a miss.
    Engine::Ref<Engine::LuaFunction> GlobalFunction(const std::string& funcName);
    void InitLuaState();
    void OpenLibs();
    void OpenLuaSocket();
    void OpenZbsDebugger(const std::string& ip);
    void OpenCJson();
    void InitStart();

    bool _available = false;
    bool _registered = false;
    Engine::Ref<Engine::LuaState> _lua;
    Engine::Ref<LuaFileUtils> _loader;
    Engine::Ref<Engine::LuaFunction> _loadBehaviourClass;
    Engine::Ref<Engine::LuaFunction> _loadMiddleclassClass;
    std::map<std::string, Engine::Ref<LuaBehaviourClassCache>, std::less<>> luaClasses;
};

} // namespace LuaFramework
