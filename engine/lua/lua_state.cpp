/*
 * Creates a Lua VM, runs the host's calls into it under protection and frees it, turning Lua
 * errors into `LuaException` with a trace. A call starts with a `LuaCall`, which picks the thread,
 * counts the depth and pushes the traceback handler; the function and its arguments go above that,
 * `Run` calls them, and the destructor restores the stack. On an error `AddTraceback` runs while
 * the failing frames still exist, and `_failureTrace` carries its text to `Run`. The depth count
 * also decides when a closed VM is freed: at once at zero, else as the outermost `LuaCall` ends.
 */
#include "lua/lua_state.h"

#include "lua/in_place.h"
#include "lua/leaf_guard.h"
#include "lua/lua_stack.h"
#include "lua/typed_call.h"
#include "runtime/console.h"
#include "runtime/main_thread.h"
#include "runtime/text.h"

namespace Engine {
namespace {

/// Its address is the key of the `LuaState` in the VM's registry.
char stateKey;

/// Room for the handler, the function and what pushing a value needs in passing.
constexpr int SpareSlots = 12;

lua_State* NewVm(LuaState* owner) {
    lua_State* lua = luaL_newstate();
    if (!lua) {
        throw std::bad_alloc();
    }
    luaL_openlibs(lua);
    Lua::InPlace::Check(lua);
    lua_pushlightuserdata(lua, &stateKey);
    lua_pushlightuserdata(lua, owner);
    lua_rawset(lua, LUA_REGISTRYINDEX);
    return lua;
}

// Numbers count as strings here, so `error(5)` gives "5", while a plain table gives "(error object
// is a table value)".
std::string ErrorText(lua_State* lua, int position) {
    if (lua_isstring(lua, position)) {
        return std::string(Lua::ToText(lua, position));
    }
    return std::string("(error object is a ") + luaL_typename(lua, position) + " value)";
}

/// Bytecode is refused, since the VM does not verify it.
void PushChunk(lua_State* lua, std::string_view source, const std::string& name) {
    if (luaL_loadbufferx(lua, source.data(), source.size(), ("@" + name).c_str(), "t") != 0) {
        throw LuaException(ErrorText(lua, -1));
    }
}

int Print(lua_State* lua) {
    std::vector<std::string> parts;
    for (int position = 1, count = lua_gettop(lua); position <= count; ++position) {
        // Looked up for each argument, so a script that replaces the global `tostring` changes
        // what is printed.
        lua_getglobal(lua, "tostring");
        lua_pushvalue(lua, position);
        Lua::CallLua(lua, 1, 1);
        parts.push_back(ErrorText(lua, -1));
        lua_pop(lua, 1);
    }
    Console::Log(Join(parts, "\t"));
    return 0;
}

} // namespace

LuaState::LuaState()
    : _lua(NewVm(this)),
      _registry(lua_topointer(_lua, LUA_REGISTRYINDEX)),
      _translator(*this),
      _binder(*this) {
    // Each `LuaCall` pushes this handler by its registry reference, so it must be stored before
    // `InstallHostFunctions` makes its call.
    lua_pushcfunction(_lua, AddTraceback);
    _tracebackHandler = luaL_ref(_lua, LUA_REGISTRYINDEX);
    InstallHostFunctions();
    _binder.ExportBaseClasses();
}

LuaState::~LuaState() {
    Close();
}

void LuaState::PushBindingResult(lua_State* lua, const void* key, const std::string& chunkName,
                                 std::string_view source, const std::function<int()>& pushArguments) {
    lua_pushlightuserdata(lua, const_cast<void*>(key));
    lua_rawget(lua, LUA_REGISTRYINDEX);
    if (!lua_isnil(lua, -1)) {
        return;
    }
    lua_pop(lua, 1);
    TreatAsBinding(chunkName);
    PushChunk(lua, source, chunkName);
    Lua::CallLua(lua, pushArguments(), 1);
    // A nil answer is not kept, since storing nil leaves the key empty: such a chunk runs again at
    // the next request.
    lua_pushlightuserdata(lua, const_cast<void*>(key));
    lua_pushvalue(lua, -2);
    lua_rawset(lua, LUA_REGISTRYINDEX);
}

LuaState& LuaState::Of(lua_State* lua) {
    lua_pushlightuserdata(lua, &stateKey);
    lua_rawget(lua, LUA_REGISTRYINDEX);
    auto* state = static_cast<LuaState*>(lua_touserdata(lua, -1));
    lua_pop(lua, 1);
    return *state;
}

void LuaState::InstallHostFunctions() {
    LuaCall call(*this);
    // Index 1 of `package.loaders` is Lua's own search of `package.preload`, so at index 2 modules
    // given to `Preload` still come first and host scripts come before files on `package.path`.
    // The two functions must be pushed in the order in which the chunk unpacks `...`.
    PushChunk(call.lua, "local search; search, print = ...; table.insert(package.loaders, 2, search)",
              "host");
    Lua::PushGuarded(call.lua, SearchLoader);
    Lua::PushGuarded(call.lua, Print);
    call.Run(0);
}

void LuaState::Close() {
    if (!std::exchange(_isOpen, false)) {
        return;
    }
    if (_callDepth == 0) {
        FreeVm();
    } else {
        // The reference to itself keeps this object alive until the outermost `LuaCall` ends and
        // finds it set.
        _untilFreed = this;
    }
}

void LuaState::FreeVm() {
    // Finalizers may still call the host, which must not free the VM a second time.
    MainThread::ReleaseLater(std::move(_untilFreed));
    lua_close(_lua);
    ++Lua::closedVms;
    // From here on `CallThread` answers null and a new `LuaCall` throws, whereas finalizers that
    // `lua_close` ran could still use the VM.
    _lua = nullptr;
    _anchors.clear();
    Loader = nullptr;
    CallbackFactory = nullptr;
    _binder.OnUnboundType = nullptr;
}

// Leaves the compiled chunk on the stack, or nothing when it answers false. "ui.menu" and
// "ui.menu.lua" both ask `Loader` for "ui/menu" and name the chunk "ui/menu.lua".
bool LuaState::PushScript(lua_State* lua, const std::string& name) {
    const std::string_view stem =
        std::string_view(name).substr(0, name.ends_with(".lua") ? name.size() - 4 : name.size());
    const std::string path = Replace(stem, ".", "/");
    const std::optional<Bytes> source = Loader ? Loader(path) : std::nullopt;
    if (source) {
        PushChunk(lua, AsText(*source), path + ".lua");
    }
    return source.has_value();
}

// `require` runs a function that a searcher returns and adds a string to its "not found" message.
// A script that is found but does not compile throws instead, which ends the search.
int LuaState::SearchLoader(lua_State* lua) {
    const std::string name(Lua::ToText(lua, 1));
    if (!Of(lua).PushScript(lua, name)) {
        lua_pushfstring(lua, "\n\tno script '%s'", name.c_str());
    }
    return 1;
}

std::vector<Value> LuaState::DoString(std::string_view source, const std::string& chunkName,
                                      std::span<const Value> arguments) {
    LuaCall call(*this);
    PushChunk(call.lua, source, chunkName);
    for (const Value& argument : arguments) {
        Lua::PushValue(call.lua, argument);
    }
    return call.RunForValues();
}

// Runs the script anew each time, unlike `Require`, which goes through `package.loaded`.
std::vector<Value> LuaState::DoFile(const std::string& name) {
    LuaCall call(*this);
    if (!PushScript(call.lua, name)) {
        throw LuaException("cannot open script '" + name + "'");
    }
    return call.RunForValues();
}

Value LuaState::Require(const std::string& module) {
    return Globals()->GetFunction("require")->Call<Value>(module);
}

// For "package.preload" this reads `package` from the globals, then `preload` from that table.
// Once a step is not a table the value turns empty and stays so for the remaining keys.
Value LuaState::GetGlobal(std::string_view path) {
    Value value = Globals();
    for (const std::string& key : Split(path, ".")) {
        const Ref<LuaTable> table = value.AsObject<LuaTable>();
        value = table ? table->Get(key) : Value();
    }
    return value;
}

Ref<LuaTable> LuaState::Globals() {
    const LuaCall scope(*this);
    lua_pushvalue(scope.lua, LUA_GLOBALSINDEX);
    return New<LuaTable>(scope.lua, -1);
}

Ref<LuaTable> LuaState::NewTable() {
    const LuaCall scope(*this);
    lua_newtable(scope.lua);
    return New<LuaTable>(scope.lua, -1);
}

void LuaState::Preload(const char* module, int (*open)(lua_State*)) {
    const LuaCall scope(*this);
    lua_pushcfunction(scope.lua, open);
    GetGlobal("package.preload").AsObject<LuaTable>()->Set(module, Lua::ToValue(scope.lua, -1));
}

void LuaState::CollectGarbage() {
    LuaCall call(*this);
    // Collected under the protected call, so that an error raised on the way becomes a
    // `LuaException` instead of reaching Lua's panic function.
    lua_pushcfunction(call.lua, [](lua_State* lua) { return lua_gc(lua, LUA_GCCOLLECT, 0); });
    call.Run(0);
}

int LuaState::MemoryInKilobytes() const {
    return _isOpen ? lua_gc(_lua, LUA_GCCOUNT, 0) : 0;
}

std::string LuaState::Traceback() {
    if (!_isOpen || _callDepth == 0) {
        return {};
    }
    lua_State* const thread = CallThread();
    luaL_traceback(thread, thread, nullptr, 0);
    const std::string traceback = ErrorText(thread, -1);
    lua_pop(thread, 1);
    return traceback;
}

// An exception that is no `Error` leaves the trace empty, which makes `AddTraceback` take Lua's
// own.
void LuaState::RememberCause(const std::exception& cause, std::string message) {
    const auto* error = dynamic_cast<const Error*>(&cause);
    _failureMessage = std::move(message);
    _failureTrace = error ? error->StackTrace() : "";
}

int LuaState::AddTraceback(lua_State* lua) {
    LuaState& state = Of(lua);
    // An error object with `__tostring` is replaced by its text, which is also what `Run` then
    // reports.
    if (!lua_isstring(lua, 1) && luaL_callmeta(lua, 1, "__tostring")) {
        lua_replace(lua, 1);
    }
    const std::string message = ErrorText(lua, 1);
    // An error that is on its way out through host calls keeps the traceback of the place where it began.
    if (message != state._failureMessage || state._failureTrace.empty()) {
        luaL_traceback(lua, lua, nullptr, 1);
        state._failureTrace = ErrorText(lua, -1);
    }
    lua_settop(lua, 1);
    return 1;
}

lua_State* LuaState::CallThread() const {
    lua_State* const entered = Lua::enteredThread;
    if (!entered || entered == _lua || !_lua) {
        return _lua;
    }
    // The entered thread may belong to another VM. All coroutines of one VM share its registry
    // table, so equal addresses mean the same VM.
    return lua_topointer(entered, LUA_REGISTRYINDEX) == _registry ? entered : _lua;
}

LuaCall::LuaCall(LuaState& state, int argumentCount) : lua(state.CallThread()), _state(state) {
    Lua::CheckNoLeafRuns();
    if (!lua) {
        throw InvalidOperationError("The Lua VM has been closed.");
    }
    if (state._callDepth >= LuaState::MaxCallDepth || !lua_checkstack(lua, argumentCount + SpareSlots)) {
        throw LuaException("stack overflow");
    }
    // Raised only after the checks above: when a constructor throws, no destructor runs to lower
    // it again.
    ++state._callDepth;
    _top = lua_gettop(lua);
    lua_rawgeti(lua, LUA_REGISTRYINDEX, state._tracebackHandler);
}

LuaCall::~LuaCall() {
    lua_settop(lua, _top);
    if (--_state._callDepth == 0 && _state._untilFreed) {
        _state.FreeVm();
    }
}

void LuaCall::Run(int resultCount) {
    const int handler = _top + 1;
    // With `_top` at 3, the handler is at 4, the function at 5 and two arguments at 6 and 7, so
    // the count is 7 - 4 - 1 = 2.
    if (lua_pcall(lua, lua_gettop(lua) - handler - 1, resultCount, handler) == 0) {
        return;
    }
    _state._failureMessage.clear();
    throw LuaException(ErrorText(lua, -1), std::exchange(_state._failureTrace, {}));
}

std::vector<Value> LuaCall::RunForValues() {
    Run(LUA_MULTRET);
    std::vector<Value> results;
    // Results take the place of the function, directly above the handler, so `_top + 2` is the
    // first; with no results the loop does not run.
    for (int position = _top + 2; position <= lua_gettop(lua); ++position) {
        results.push_back(Lua::ToValue(lua, position));
    }
    return results;
}

} // namespace Engine
