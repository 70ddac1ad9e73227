/*
 * Owns the single Lua VM of the host, from building it to closing it, and offers calls into its
 * scripts. Initialize lets the script loader finish and then builds the VM; the call methods build
 * it on demand through CheckLuaState, which needs a ready loader. Building opens the native
 * libraries, binds the host API, runs the init scripts and then the main script. Close undoes this
 * and leaves the manager itself in place, so a later call can start a fresh VM. Behaviour classes
 * are cached by name for as long as the VM lives.
 */
#include "lua_host/vm/u_lua_manager.h"

#include "core/callbacks/debug_open_handlers.h"
#include "core/config/build.h"
#include "core/log/diagnostic.h"
#include "core/log/log.h"
#include "core/log/lua_exception_report.h"
#include "core/objects/release_list.h"
#include "core/system/system_manager.h"
#include "host/application.h"
#include "lua/lua_stack.h"
#include "lua_host/config/zq_lua_config.h"
#include "lua_host/game/lua_enumerator.h"
#include "lua_host/helpers/host_collections.h"
#include "lua_host/loaders/lua_file_utils.h"
#include "lua_host/loaders/record_write_check.h"
#include "lua_host/vm/object_sweep.h"
#include "runtime/console.h"
#include "runtime/numbers.h"

#include <filesystem>

extern "C" {
int luaopen_cjson(lua_State* lua);
int luaopen_cjson_safe(lua_State* lua);
int luaopen_socket_core(lua_State* lua);
int luaopen_mime_core(lua_State* lua);
}

namespace LuaFramework {

using namespace Engine;
using ZqFrame::Diagnostic;
using ZqFrame::Log;

namespace {

// The bare slot, without creation. LuaMem, GC and Clear read it so that asking for memory use or
// cleaning up does not bring a manager into being.
Ref<ULuaManager>& Singleton() {
    static Ref<ULuaManager> singleton;
    return singleton;
}

void Written(const std::string& message) {
    Diagnostic::Log(message, true);
}

/// A 32-bit error code from a script's reply: numbers are truncated, anything else is -1.
int ErrorCodeOf(const Value& value) {
    return value.IsNumber() ? TruncateTo<int>(value.AsNumber()) : -1;
}

} // namespace

Ref<ULuaManager> ULuaManager::instance() {
    Ref<ULuaManager>& singleton = Singleton();
    if (!singleton) {
        singleton = New<ULuaManager>();
        LuaExceptionReport::Listen();
        // The system manager's teardown closes the VM.
        if (const Ref<ZqFrame::SystemManager> system = ZqFrame::SystemManager::getInstance()) {
            ZqFrame::ExtendReleaseList::addToReleaseListAndRetain(Ref<ZqFrame::IReleaseList>(system.Get()),
                                                                  singleton);
        }
    }
    return singleton;
}

// The loader step has to finish before CheckLuaState, which throws when the loader is not ready.
// The manager is marked available only once the main script has been run.
Steps ULuaManager::Initialize() {
    Log::Info("ULuaManager Initialize InitLoader");
    InitLoader();
    Log::Info("ULuaManager loader.Initialize");
    co_yield _loader->Initialize();
    Log::Info("ULuaManager CheckLuaState");
    CheckLuaState();
    Log::Info("ULuaManager Initialize end");
    _available = true;
}

void ULuaManager::InitLoader() {
    if (!_loader) {
        _loader = ZqLuaConfig::Instance()->RuntimeConfig()->LuaLoader();
    }
}

// InitLuaState sets _lua before any script runs, so a script that calls back into the manager
// during startup leaves at the first test and does not build a second VM. Meanwhile _registered is
// false.
void ULuaManager::CheckLuaState() {
    if (_lua) {
        return;
    }
    Log::Info("ULuaManager CheckLuaState create lua state");
    InitLoader();
    if (!_loader->IsReady()) {
        throw InvalidOperationError(
            "The Lua VM cannot be built before its script loader has read the scripts.");
    }
    _registered = false;
    InitLuaState();
    InitStart();
    _registered = true;
}

void ULuaManager::InitLuaState() {
    Written("ULuaManager:InitLuaLibs");
    _lua = New<LuaState>();
    // The closure holds its own reference to the loader and does not read the _loader field, which
    // Close resets. A script that is not found is passed on as an empty optional, without the
    // write check.
    _lua->Loader = [loader = _loader](const std::string& name) {
        std::optional<Bytes> source = loader->ReadFile(name, true);
        if (source) {
            RecordWriteCheck::WarnWhenLoaded(name + ".lua", AsText(*source));
        }
        return source;
    };
    _lua->Binder().WarnOfMissingMembers(ZqFrame::Build::mode() == ZqFrame::BuildMode::Dev);
    // Messages of the kinds that carry a stack get the one of the script that is running.
    Console::SetStackTraceSource([lua = Weak<LuaState>(_lua)] {
        const Ref<LuaState> state = lua.Lock();
        return state ? state->Traceback() : std::string();
    });
    Written("ULuaManager:OpenLibs");
    OpenLibs();
    // Drops whatever opening the libraries left on the stack, so binding starts from an empty one.
    lua_settop(_lua->Raw(), 0);
    Written("ULuaManager:BindWrapper");
    ZqLuaConfig::Instance()->RuntimeConfig()->BindWrapper(*_lua);
    HostCollections::Install(*_lua);
}

void ULuaManager::OpenLibs() {
    if (LuaConst::openLuaSocket) {
        Diagnostic::Warn("open lua socket", true);
        OpenLuaSocket();
    }
    if (LuaConst::openZbsDebugger) {
        OpenZbsDebugger("localhost");
    }
    // Wanting one of these modules only gives a warning; startup goes on without it.
    const std::pair<bool, const char*> absent[] = {
        {LuaFrameworkConfig::EnablePB(), "pb"},
        {LuaFrameworkConfig::EnablePBC(), "protobuf.c"},
        {LuaFrameworkConfig::EnableKORVALUA(), "libkorvalua"},
    };
    for (const auto& [isWanted, module] : absent) {
        if (isWanted) {
            Diagnostic::Warn(std::string("The Lua module ") + module + " is not part of this build.", true);
        }
    }
    OpenCJson();
}

void ULuaManager::OpenLuaSocket() {
    // Set here too, since OpenZbsDebugger can open the socket library while the setting is off. A
    // later test of the flag then sees it as open.
    LuaConst::openLuaSocket = true;
    _lua->Preload("socket.core", LuaOpen_Socket_Core);
    _lua->Preload("mime.core", LuaOpen_Mime_Core);
}

void ULuaManager::OpenZbsDebugger(const std::string& ip) {
    const std::string folder = LuaConst::zbsDir();
    // Without the folder, neither the search paths nor the socket library are touched.
    if (!std::filesystem::is_directory(folder)) {
        Diagnostic::Warn("ZeroBraneStudio not install or LuaConst.zbsDir not right", true);
        return;
    }
    if (!LuaConst::openLuaSocket) {
        OpenLuaSocket();
    }
    _loader->searchPaths.push_back(folder);
    _lua->Globals()->Set("DebugServerIp", ip);
}

void ULuaManager::OpenCJson() {
    LuaCall call(*_lua);
    // The modules are stored in the registry's _LOADED table, where `require` looks first, so
    // `require "cjson"` needs no script file. Each luaopen call pushes its module above that
    // table, which puts the table at -2; lua_setfield pops the module again, so the same index
    // fits the second one.
    lua_pushcfunction(call.lua, [](lua_State* lua) {
        lua_getfield(lua, LUA_REGISTRYINDEX, "_LOADED");
        luaopen_cjson(lua);
        lua_setfield(lua, -2, "cjson");
        luaopen_cjson_safe(lua);
        lua_setfield(lua, -2, "cjson.safe");
        return 0;
    });
    call.Run(0);
}

// The order matters: the search paths must be in place before the first Require, and the two
// global loader functions are looked up only after ZqLuaInit has run.
void ULuaManager::InitStart() {
    Written("ULuaManager:InitLuaPath");
    _loader->searchPaths.push_back(LuaFrameworkConfig::DataPath() + "lua");
    _loader->searchPaths.push_back(LuaFrameworkConfig::LuaTableFrameworkDirPath());
    Written("ULuaManager:lua.Start");
    _lua->Require("dynamic_api_binding");

    Written("ULuaManager:LoadZqLualibs");
    _lua->Require("ZqLuaInit");
    const Ref<LuaTable> globals = _lua->Globals();
    _loadBehaviourClass = globals->GetFunction(std::string(lua_func__loadBehaviourClass));
    _loadMiddleclassClass = globals->GetFunction(std::string(lua_func__loadMiddleclassClass));
    if (!_loadBehaviourClass) {
        Diagnostic::Level_Assert(false, "未找到load_behaviour_class函数！");
    }

    Written("ULuaManager:StartMain");
    const std::vector<Value> results = _lua->DoFile(ZqLuaConfig::Instance()->RuntimeConfig()->StartMainLua());
    // Outside play mode the main script is still run as a file, but the function it returns is
    // neither checked nor called.
    if (!Application::IsPlaying()) {
        return;
    }
    const Ref<LuaFunction> main = results.empty() ? nullptr : results.front().AsObject<LuaFunction>();
    if (!main) {
        throw LuaException("The main module does not return a function.");
    }
    main->Call();
    main->Dispose();
    Written("ULuaManager:StartMain main is Called");
}

// The reference is good only until Close, which lets go of the VM.
LuaState& ULuaManager::GetState() {
    CheckLuaState();
    return *_lua;
}

Value ULuaManager::Require(const std::string& name) {
    return GetState().Require(name);
}

std::vector<Value> ULuaManager::DoFile(const std::string& filename) {
    return GetState().DoFile(filename);
}

// This may itself build the VM. A null state is never valid, and neither is a state kept from
// before a Close.
bool ULuaManager::CheckLuaStateValid(const LuaState* state) {
    CheckLuaState();
    return state && state == _lua.Get();
}

Ref<LuaTable> ULuaManager::RequireClass(const std::string& className) {
    CheckLuaState();
    // A missing loader function and a call that returns nothing both give an empty result, and so
    // end in the same logged error and a null table.
    const std::vector<Value> results =
        _loadMiddleclassClass ? _loadMiddleclassClass->Invoke({Value(className)}) : std::vector<Value>();
    if (results.empty()) {
        Diagnostic::Level_Error("ULuaManager RequireClass error: no class table return! class:{0}",
                                {Value(className)});
        return nullptr;
    }
    return results.front().AsObject<LuaTable>();
}

// Successes and failures are both cached, so a script that failed is not loaded again until Close
// empties the cache. An empty name gives null, and a malformed reply throws; neither is cached.
Ref<LuaBehaviourClassCache> ULuaManager::LoadLuaBehaviourClass(const std::string& luaName) {
    if (luaName.empty()) {
        return nullptr;
    }
    CheckLuaState();
    if (const auto known = luaClasses.find(luaName); known != luaClasses.end()) {
        return known->second;
    }

    // The script answers either true, the class and its descriptor, or false, an error code and an
    // optional message.
    std::vector<Value> reply;
    try {
        reply = _loadBehaviourClass ? _loadBehaviourClass->Invoke({Value(luaName)}) : std::vector<Value>();
    } catch (const LuaException& error) {
        Console::LogException(error);
        Diagnostic::Error(ExceptionInfo(error).ToString(), true);
        // A script error is turned into an ordinary failure reply, so it is reported and cached by
        // the same path below. Its code is -2, while a code that is not a number becomes -1.
        reply = {Value(false), Value(-2.0f),
                 Value(std::string("Lua文件未找到或者编译错误 ex:") + error.what())};
    }
    if (reply.empty() || !reply[0].IsBool()) {
        throw LuaException("load_behaviour_class must answer a boolean first, for " + luaName + ".");
    }

    Ref<LuaBehaviourClassCache> loaded;
    if (reply[0].AsBool()) {
        if (reply.size() < 3) {
            throw LuaException("load_behaviour_class must answer the class and its descriptor, for " +
                               luaName + ".");
        }
        loaded = New<LuaBehaviourClassCache>(luaName, reply[1].AsObject<LuaTable>(),
                                             reply[2].AsObject<LuaTable>());
    } else {
        if (reply.size() < 2) {
            throw LuaException("load_behaviour_class must answer an error code, for " + luaName + ".");
        }
        // A failure that gives code 0 would read as a loaded class.
        const int code = ErrorCodeOf(reply[1]) == 0 ? -1 : ErrorCodeOf(reply[1]);
        const std::string message = reply.size() >= 3 && reply[2].IsString() ? reply[2].AsString() : "";
        Diagnostic::Level_Error("ULuaManager 加载LuaClass[{0}]错误:{1}   错误码：{2}",
                                {Value(luaName), Value(message), Value(code)});
        Console::LogError("The behaviour class " + luaName + " cannot be loaded (code " +
                          std::to_string(code) + "): " + message);
        loaded = New<LuaBehaviourClassCache>(luaName, code, message);
    }
    luaClasses.emplace(luaName, loaded);
    return loaded;
}

Ref<LuaFunction> ULuaManager::GlobalFunction(const std::string& funcName) {
    CheckLuaState();
    const Ref<LuaFunction> function = _lua->GetGlobal(funcName).AsObject<LuaFunction>();
    if (!function) {
        Log::Warning("ULuaManager Cannot find LuaFunction : " + funcName);
    }
    return function;
}

// A missing function gives a warning and an empty result, which the caller cannot tell from a
// function that returns nothing.
std::vector<Value> ULuaManager::CallFunction(const std::string& funcName, const Params<Value>& args) {
    const Ref<LuaFunction> function = GlobalFunction(funcName);
    return function ? function->Invoke(args) : std::vector<Value>();
}

std::vector<Value> ULuaManager::CallFunctionEx1(const std::string& funcName, const Value& arg) {
    const Ref<LuaFunction> function = GlobalFunction(funcName);
    return function ? function->CallREx1(arg) : std::vector<Value>();
}

std::vector<Value> ULuaManager::CallTableFunction(const std::string& functionName,
                                                  const std::string& tableName, const Params<Value>& args) {
    CheckLuaState();
    const Ref<LuaTable> table = _lua->GetGlobal(tableName).AsObject<LuaTable>();
    if (!table) {
        Diagnostic::Error("ULuaManager CallTableFunction cannot find table : " + tableName, true);
        return {};
    }
    const Ref<LuaFunction> function = table->GetFunction(functionName);
    if (!function) {
        Diagnostic::Error("ULuaManager Cannot find LuaFunction : " + functionName, true);
        return {};
    }
    // The table goes first, as in Lua's colon call: function "Add" on table "Bag" with the
    // argument 3 runs as Bag.Add(Bag, 3).
    Params<Value> arguments = {Value(table)};
    arguments.insert(arguments.end(), args.begin(), args.end());
    return function->Invoke(arguments);
}

void ULuaManager::LuaGC() {
    CheckLuaState();
    // The sweep comes first, so the collection already sees the dead host objects released.
    ObjectSweep::CheckCollectAllOvaneObject(_lua->Translator());
    _lua->CollectGarbage();
}

int ULuaManager::LuaMem() {
    const Ref<ULuaManager>& singleton = Singleton();
    return singleton && singleton->_lua ? singleton->_lua->MemoryInKilobytes() : 0;
}

void ULuaManager::GC() {
    if (const Ref<ULuaManager>& singleton = Singleton(); singleton && singleton->_lua) {
        singleton->LuaGC();
    }
}

void ULuaManager::Clear() {
    Log::Info("ULuaManager Clear");
    if (const Ref<ULuaManager>& singleton = Singleton()) {
        singleton->Close();
    }
}

// Script functions and class caches refer to the VM, so they are let go before it closes; the
// loader goes last. A second call finds these fields empty and skips them, as happens when Dispose
// follows Clear.
void ULuaManager::Close() {
    Log::Info("ULuaManager Close:" + ToString());
    _loadBehaviourClass = nullptr;
    _loadMiddleclassClass = nullptr;
    for (auto& [name, cache] : luaClasses) {
        cache->Dispose();
    }
    luaClasses.clear();
    ZqLua::LuaEnumerator::Clear();
    if (_lua) {
        // The overlay's handlers that scripts registered would otherwise outlive their VM.
        ZqFrame::Extensions::GameDebug::DebugOpenHandlers::ClearLuaHandlers();
        _lua->Close();
        _lua = nullptr;
    }
    if (_loader) {
        _loader->Dispose();
        _loader = nullptr;
    }
}

void ULuaManager::Dispose() {
    Close();
    ZqObject::Dispose();
}

int ULuaManager::LuaOpen_Socket_Core(lua_State* lua) {
    return luaopen_socket_core(lua);
}

int ULuaManager::LuaOpen_Mime_Core(lua_State* lua) {
    return luaopen_mime_core(lua);
}

} // namespace LuaFramework
