#pragma once

#include "lua/compiled_records.h"
#include "lua/lua_binder.h"
#include "lua/lua_exception.h"
#include "lua/lua_handles.h"
#include "lua/object_translator.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Engine {

/// One life of the Lua VM, with the standard libraries and the binding layer's own classes. Main thread only.
/// Whatever runs Lua throws `LuaException` for a Lua error.
class LuaState final : public Object {
public:
    /// Calls from the host into Lua may nest this deep.
    static constexpr int MaxCallDepth = 200;

    LuaState();
    ~LuaState() override;

    static LuaState& Of(lua_State* lua);

    /// Gives the source of a script, named with "/" between folders, or none. `require` asks it first.
    Delegate<std::optional<Bytes>(const std::string&)> Loader;

    /// Turns a Lua function into a callback of a delegate type. Unset, the answer is a plain `LuaDelegate`.
    Delegate<Ref<Callable>(const Type&, const Ref<LuaFunction>&)> CallbackFactory;

    /// Makes every handle inert at once. Inside a call from Lua, the VM itself goes when that call has
    /// returned.
    void Close();
    bool IsOpen() const { return _isOpen; }

    lua_State* Raw() const { return _lua; }
    /// The thread that the host's calls into Lua use: the one of this VM whose call into the host runs now,
    /// else the main one.
    lua_State* CallThread() const;
    LuaBinder& Binder() { return _binder; }
    ObjectTranslator& Translator() { return _translator; }
    Lua::CompiledRecords& Records() { return _records; }

    std::vector<Value> DoString(std::string_view source, const std::string& chunkName = "chunk",
                                std::span<const Value> arguments = {});
    std::vector<Value> DoFile(const std::string& name);
    Value Require(const std::string& module);

    /// Takes a dotted path. None where the path breaks off.
    Value GetGlobal(std::string_view path);
    Ref<LuaTable> Globals();
    Ref<LuaTable> NewTable();

    /// Lets `require` find a native module.
    void Preload(const char* module, int (*open)(lua_State*));

    void CollectGarbage();
    int MemoryInKilobytes() const;
    /// How many Lua values the host holds.
    int ReferenceCount() const { return static_cast<int>(_anchors.size()); }

    /// The stack of the script that is running, or empty.
    std::string Traceback();

    /// Names a chunk, such as "classes", whose functions stand between scripts and the host: an error is
    /// placed at the script that called them.
    void TreatAsBinding(const std::string& chunkName) { _bindingChunks.insert("@" + chunkName); }

    /// Pushes what a chunk of the binding, named `chunkName` and treated as binding, answers: run once in
    /// this VM with the values that `pushArguments` pushes, whose number it answers, and kept in the registry
    /// under the address `key`.
    void PushBindingResult(lua_State* lua, const void* key, const std::string& chunkName,
                           std::string_view source, const std::function<int()>& pushArguments);
    bool IsBinding(std::string_view source) const { return _bindingChunks.contains(std::string(source)); }

    /// Notes a host exception that is about to become a Lua error, so that its own stack trace is not lost.
    void RememberCause(const std::exception& cause, std::string message);

private:
    friend class LuaCall;
    friend class LuaRef;

    static int AddTraceback(lua_State* lua);
    static int SearchLoader(lua_State* lua);
    void InstallHostFunctions();
    bool PushScript(lua_State* lua, const std::string& name);
    void FreeVm();

    lua_State* _lua;
    /// What tells this VM's threads from another VM's.
    const void* _registry = nullptr;
    Lua::CompiledRecords _records;
    ObjectTranslator _translator;
    LuaBinder _binder;
    std::unordered_map<const void*, std::weak_ptr<void>> _anchors;
    std::unordered_set<std::string> _bindingChunks;
    int _tracebackHandler = 0;
    int _callDepth = 0;
    bool _isOpen = true;
    /// Set while a closed VM waits for its last call to return.
    Ref<LuaState> _untilFreed;
    std::string _failureMessage;
    std::string _failureTrace;
};

/// One protected call from the host into Lua: make it, push the function and its arguments, run it, read the
/// results. When it ends, the stack is as it was.
class LuaCall {
public:
    explicit LuaCall(LuaState& state, int argumentCount = 0);
    LuaCall(const LuaCall&) = delete;
    LuaCall& operator=(const LuaCall&) = delete;
    ~LuaCall();

    lua_State* const lua;

    /// Leaves `resultCount` results on top of the stack, or all of them for -1.
    void Run(int resultCount);
    std::vector<Value> RunForValues();

private:
    LuaState& _state;
    int _top;
};

} // namespace Engine
