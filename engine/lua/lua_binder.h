#pragma once

#include "lua/lua_handles.h"
#include "reflect/member.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {

/// Builds the modules and class tables of one VM. Scopes nest, and each is closed by its own `End` call.
/// A type's class table and the module of its nested types are one table.
class LuaBinder {
public:
    using NativeFunction = int (*)(lua_State*);

    explicit LuaBinder(LuaState& state) : _state(state) {}

    /// Asked to bind a type whose first value is on its way to a script. Where it does not, the value gets
    /// the class of the nearest bound base. Unset, the type is exported whole.
    Delegate<void(const Type&)> OnUnboundType;

    /// Without a name, the global table.
    void BeginModule(const std::string& name = {});
    void EndModule() { EndScope(); }

    /// Names that the class lacks are looked up in its base, which is the type's own unless given.
    /// A base that is not bound yet gets a table that answers from the registry until it is.
    void BeginClass(const Type& type, const Type* base = nullptr);
    void EndClass() { EndScope(); }

    /// For a class with nothing but static members.
    void BeginStaticLibs(const Type& type) { BeginClass(type); }
    void EndStaticLibs() { EndScope(); }

    /// Also registers the values, `IntToEnum` and `ToInt`.
    void BeginEnum(const Type& type);
    void EndEnum() { EndScope(); }

    /// These run under `Lua::Protect`. A reader gets (object), a writer (object, value); either may be null.
    void RegFunction(const std::string& name, NativeFunction function);
    /// For a function that runs under `Lua::Protect` itself, as `Lua::Guarded` makes one.
    void RegGuardedFunction(const std::string& name, NativeFunction function);
    void RegVar(const std::string& name, NativeFunction reader, NativeFunction writer);

    /// Which sides of a variable scripts get.
    enum class Access { ReadWrite, ReadOnly, WriteOnly };

    /// A member of the open class from the registry, with all its overloads; "New" is the constructor.
    void RegMember(const std::string& name, Access access = Access::ReadWrite);
    /// Every member that the registry has for the open class, each bound when it is first used.
    void RegAllMembers();
    /// A function that turns a Lua function into a callback of this type.
    void RegCallbackConstructor(const std::string& name, const Type& delegateType);

    /// Binds a whole type in the modules that its full name gives.
    void Export(const Type& type);

    bool IsBound(const Type& type) const;
    Ref<LuaTable> ClassTable(const Type& type);
    Ref<LuaTable> MemberTable(const Type& type);

    /// The dotted paths of the class tables, enumerations and callback constructors that have been registered
    /// into this VM, in the order of registration. A table opened again is listed again.
    const std::vector<std::string>& Registrations() const { return _registrations; }

    /// For closing the scopes that a failed registration left open.
    int ScopeDepth() const { return static_cast<int>(_scopes.size()); }
    void EndScopesDownTo(int depth);

    /// The type whose class table this is, by `lua_topointer`; null for any other table.
    const Type* TypeOfClassTable(const void* table) const;

    /// Pushes the metatable for values of a type, binding the type first if need be.
    void PushMemberTable(lua_State* lua, const Type& type);
    /// The registry reference of that metatable, which stays for the life of the VM.
    int MemberTableReference(const Type& type);

    /// Whether a script's read of a name that a host object lacks, which answers nil, is also warned of on
    /// the console: once a script line, with the class and the closest real member.
    void WarnOfMissingMembers(bool warns);

private:
    friend class LuaState;

    struct Class {
        int members = 0;
        int table = 0;
        bool isBound = false;
    };

    struct Scope {
        /// A reference of the module's table, or the member table of `type`.
        int table;
        const Type* type = nullptr;
        /// Dotted from the global table, which has an empty one.
        std::string path;
    };

    static int Resolve(lua_State* lua);
    static int ReportMissing(lua_State* lua);
    void ExportBaseClasses();
    Class& ClassOf(const Type& type);
    void PushNewMemberTable(lua_State* lua, const Type& type);
    void SetBase(const Type& type, const Type* base);
    void SetResolver(lua_State* lua, const Type& type);
    void PushScopeTable(lua_State* lua, const std::string& name);
    bool TryBind(lua_State* lua, const Type& type, const std::string& name, Access access);
    void BindVariable(lua_State* lua, int members, const Member& member, Access access);
    const Scope& Innermost() const;
    const Type& OpenType() const;
    void EndScope();
    std::string PathOf(const std::string& name) const;

    LuaState& _state;
    std::unordered_map<const Type*, Class> _classes;
    std::unordered_map<const void*, const Type*> _typesByTable;
    std::vector<Scope> _scopes;
    std::vector<std::string> _registrations;
    Ref<LuaFunction> _newMembers;
    Ref<LuaFunction> _forgetLookups;
    Ref<LuaFunction> _setReportMissing;
    /// The missing reads that have been warned of, by script line, class and name.
    std::unordered_set<std::string> _warnedPlaces;
    Ref<LuaTable> _commonMetamethods;
};

} // namespace Engine
