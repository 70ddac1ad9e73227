/*
 * Builds the Lua side of reflected types: for each type a member table, and a class table that has
 * the member table as its metatable. `ClassOf` makes that pair on demand, and a `Begin…` call
 * opens a scope on it or on a module, into which the `Reg…` calls then write until the scope ends.
 * Members can be registered by name, or left to `Resolve`, which a member table's `.resolve` entry
 * holds and which binds a name through `TryBind` when it is asked for. `ExportBaseClasses` has to
 * run first, because the functions and metamethods that new member tables are made from come from
 * it. When a value of an unbound type is met, `MemberTableReference` has the type bound or settles
 * for its nearest bound base.
 */
#include "lua/lua_binder.h"

#include "lua/class_support.h"
#include "lua/closest_member.h"
#include "lua/compiled_records.h"
#include "lua/fast_calls.h"
#include "lua/lua_members.h"
#include "lua/lua_stack.h"
#include "lua/lua_state.h"
#include "lua/record_fields.h"
#include "lua/userdata.h"
#include "runtime/boxes.h"
#include "runtime/console.h"
#include "runtime/lifetime.h"
#include "runtime/numbers.h"
#include "runtime/steps.h"
#include "runtime/text.h"
#include "scene/component.h"

namespace Engine {
namespace {

// Metamethods that a type gets only if it has methods of exactly these names. `__unm` is absent
// because `Negate`, which each member table shares, looks that method up when called.
constexpr const char* Operators[] = {"__add", "__sub", "__mul", "__div", "__lt", "__le"};

/// Past this many warned lines a VM warns of no more missing members.
constexpr std::size_t MaxWarnedPlaces = 10'000;
/// The chunk of the class support, whose frames lie between a script's read and the report.
constexpr const char* ClassSupportChunk = "classes";

/// "File.lua:12" of the nearest script frame, or empty when no frame has a line.
std::string ScriptPlace(lua_State* lua) {
    Lua::PushScriptPlace(lua);
    std::string place(Lua::ToText(lua, -1));
    lua_pop(lua, 1);
    // Without the ": " that an error's place ends in.
    return place.empty() ? place : place.substr(0, place.size() - 2);
}

// Valid only inside a closure made by `PushForType`, which puts the type in the first upvalue.
const Type& BoundType(lua_State* lua) {
    return *static_cast<const Type*>(lua_touserdata(lua, lua_upvalueindex(1)));
}

// The closure keeps a bare pointer, so the type has to outlive it. The function is pushed without
// `PushGuarded`, which is why the functions given to it here run their bodies inside
// `Lua::Protect` themselves.
void PushForType(lua_State* lua, const Type& type, lua_CFunction function) {
    lua_pushlightuserdata(lua, const_cast<Type*>(&type));
    lua_pushcclosure(lua, function, 1);
}

void PushReference(lua_State* lua, int reference) {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, reference);
}

/// Pops the top value into a table, past any metatable.
void SetRaw(lua_State* lua, int tableReference, const std::string& name) {
    // With the table and the name pushed, the value that was on top is at -3. It is copied because
    // `lua_rawset` consumes only the name and the copy; the final pop then takes the table and the
    // original value.
    PushReference(lua, tableReference);
    Lua::Push(lua, name);
    lua_pushvalue(lua, -3);
    lua_rawset(lua, -3);
    lua_pop(lua, 2);
}

/// Pops the top value into the ".get" or ".set" of a member table.
void SetAccessor(lua_State* lua, int members, const char* side, const std::string& name) {
    // The value is at -3 once the member table and its side table lie above it. The side table has
    // to exist already, since setting a field on nil raises a Lua error.
    PushReference(lua, members);
    lua_getfield(lua, -1, side);
    lua_pushvalue(lua, -3);
    lua_setfield(lua, -2, name.c_str());
    lua_pop(lua, 3);
}

// A value that converts to nil falls back to the `.name` field of its metatable.
// `luaL_getmetafield` pushes nothing when it finds none, so nil is pushed to keep the promised
// single result.
int ToString(lua_State* lua) {
    const Value value = Lua::IsHostValue(lua, 1) ? Lua::ToValue(lua, 1) : Value();
    if (!value.IsNil()) {
        Lua::Push(lua, value.ToString());
    } else if (!luaL_getmetafield(lua, 1, ".name")) {
        lua_pushnil(lua);
    }
    return 1;
}

// An object value whose object is null is compared as a nil `Value`, so two such userdata are
// equal to each other.
int AreEqual(lua_State* lua) {
    const auto living = [lua](int position) {
        const Value value = Lua::ToValue(lua, position);
        return value.IsObject() && !value.AsObject() ? Value() : value;
    };
    lua_pushboolean(lua, living(1) == living(2));
    return 1;
}

int Negate(lua_State* lua) {
    const Value operand = Lua::ToValue(lua, 1);
    const Method* method = FindOverload(operand.GetType(), "__unm", {});
    if (!method) {
        throw InvalidOperationError(operand.GetType().FullName() + " cannot be negated");
    }
    // Lua passes the operand of a unary minus twice, and the second copy would otherwise count as
    // an argument.
    lua_settop(lua, 1);
    return Lua::Call(lua, *method, 1, NumberRule::Truncate);
}

// `__call` passes the called value itself first, so the script's arguments begin at position 2.
int CallCallback(lua_State* lua) {
    const Ref<Callable> callback(static_cast<Callable*>(Lua::ReadObject(lua, 1, TypeOf<Callable>())));
    return Lua::CallCallback(lua, *callback, 2);
}

// Anything but a host value is looked up by address among the class tables, so `typeof` works on a
// class as well as on an instance. Other values, such as a number, whose address is null, are not
// found and give a null type.
int TypeOfValue(lua_State* lua) {
    Userdata room;
    const Userdata* userdata = Lua::HeldAt(lua, 1, room);
    Lua::PushValue(lua, userdata ? userdata->type
                                 : LuaState::Of(lua).Binder().TypeOfClassTable(lua_topointer(lua, 1)));
    return 1;
}

int IntToEnum(lua_State* lua) {
    return Lua::Protect(lua, [lua] {
        Lua::PushValue(lua, EnumValue{&BoundType(lua), TruncateTo(lua_tonumber(lua, 1))});
        return 1;
    });
}

int EnumToInt(lua_State* lua) {
    Lua::Push(lua, Lua::ToValue(lua, 1).AsEnum().number);
    return 1;
}

int ConstructCallback(lua_State* lua) {
    return Lua::Protect(lua, [lua] {
        const Type& type = BoundType(lua);
        const auto function = Lua::Read<Ref<LuaFunction>>(lua, 1);
        const auto& factory = LuaState::Of(lua).CallbackFactory;
        DelegateBase callback;
        if (factory) {
            callback = DelegateBase(factory(type, function));
        } else {
            // Without a factory, the general conversion of a `Value` to the delegate type fills
            // the same empty `callback`.
            Value(function).Store(type, &callback);
        }
        Lua::Push(lua, type, &callback);
        return 1;
    });
}

} // namespace

void LuaBinder::ExportBaseClasses() {
    const LuaCall scope(_state);
    lua_pushcfunction(scope.lua, Lua::PushScriptPlace);
    const Value where = Lua::ToValue(scope.lua, -1);
    const std::vector<Value> support = _state.DoString(ClassSupportScript, ClassSupportChunk, {&where, 1});
    _state.TreatAsBinding(ClassSupportChunk);
    // The support script has to return its three functions in this order. `ClassOf` cannot make a
    // member table before `_newMembers` and `_commonMetamethods` are set, so the exports come
    // last.
    _newMembers = support[0].AsObject<LuaFunction>();
    _forgetLookups = support[1].AsObject<LuaFunction>();
    _setReportMissing = support[2].AsObject<LuaFunction>();

    // Lua only uses `__eq` when both operands have the very same function.
    _commonMetamethods = _state.NewTable();
    for (const auto& [name, function] : {std::pair<const char*, NativeFunction>{"__tostring", ToString},
                                         {"__eq", AreEqual},
                                         {"__unm", Negate}}) {
        Lua::PushGuarded(scope.lua, function);
        _commonMetamethods->Set(name, Lua::ToValue(scope.lua, -1));
    }

    for (const Type* type : {&TypeOf<Object>(), &TypeOf<Type>(), &TypeOf<EngineObject>(), &TypeOf<Callable>(),
                             &TypeOf<Enumerator>(), &TypeOf<List>(), &TypeOf<Map>(), &TypeOf<LuaEvent>()}) {
        Export(*type);
    }
    // A module without a name is the table of globals, so `typeof` becomes a global function.
    BeginModule();
    RegFunction("typeof", TypeOfValue);
    EndModule();
}

// Makes the tables on the first request but leaves `isBound` false, so a class can be referred to,
// as a base for instance, before it is bound. `SetResolver` and `SetBase` ask for this same class
// again, so its entry and both references have to be stored before they run. `SetBase` may also
// add the bases to `_classes` while `made` is held, so the map has to keep references to its
// entries valid.
LuaBinder::Class& LuaBinder::ClassOf(const Type& type) {
    if (const auto known = _classes.find(&type); known != _classes.end()) {
        return known->second;
    }

    const LuaCall scope(_state);
    lua_State* lua = scope.lua;
    PushNewMemberTable(lua, type);
    lua_newtable(lua);
    lua_pushvalue(lua, -2);
    lua_setmetatable(lua, -2);
    // The address can serve as a key because the registry reference taken below keeps the table
    // from being collected.
    _typesByTable[lua_topointer(lua, -1)] = &type;

    Class& made = _classes[&type];
    // `luaL_ref` pops the top value, so the class table goes first and the member table under it
    // second.
    made.table = luaL_ref(lua, LUA_REGISTRYINDEX);
    made.members = luaL_ref(lua, LUA_REGISTRYINDEX);
    SetResolver(lua, type);
    SetBase(type, nullptr);
    return made;
}

// Leaves the new member table on the stack for the caller. It doubles as the metatable of the
// type's values, so metamethods are set on it directly.
void LuaBinder::PushNewMemberTable(lua_State* lua, const Type& type) {
    const auto members = _newMembers->Call<Ref<LuaTable>>(type.FullName());
    if (!members) {
        throw InvalidOperationError("The Lua VM has been closed.");
    }
    for (const auto& [name, function] : _commonMetamethods->Entries()) {
        members->Set(name, function);
    }

    members->Push(lua);
    Lua::Fast::OwnMemberTable(lua);
    if (type.Kind() == TypeKind::Record) {
        Lua::RecordFields::Install(lua, type);
    }
    // Values of a trivial type need no destruction, so they are spared a finalizer.
    if (!type.Shape().isTrivial) {
        lua_pushcfunction(lua, ObjectTranslator::Collect);
        lua_setfield(lua, -2, "__gc");
    }
    if (&type == &TypeOf<Callable>()) {
        Lua::PushGuarded(lua, CallCallback);
        lua_setfield(lua, -2, "__call");
    }
    // The operators of a compiled record take the compiler's road with it, so the struct comes first.
    const bool isCompiled = type.Kind() == TypeKind::Record && _state.Records().Define(lua, type);
    for (const char* name : Operators) {
        const std::vector<const Method*> overloads = type.FindMethods(name);
        if (overloads.empty()) {
            continue;
        }
        Lua::PushCaller(lua, overloads, type.FullName() + "." + name);
        lua_setfield(lua, -2, name);
    }
    // Both branches come after the loop, when the operators are already in the table. A record
    // that `Define` turned down gets the wrapped fields instead.
    if (isCompiled) {
        _state.Records().Finish(lua, type);
    } else if (type.Kind() == TypeKind::Record) {
        Lua::Fast::WrapRecordFields(lua, type);
    }
}

// A base given by the caller takes precedence over the reflected one. `ClassOf` on the base sets
// that base's own base in turn, so the whole chain comes into being here, ending at a type that
// has none.
void LuaBinder::SetBase(const Type& type, const Type* base) {
    base = base ? base : type.BaseType().Get();
    if (!base) {
        return;
    }
    lua_State* const lua = _state.CallThread();
    PushReference(lua, ClassOf(*base).members);
    SetRaw(lua, ClassOf(type).members, ".base");
}

void LuaBinder::SetResolver(lua_State* lua, const Type& type) {
    PushForType(lua, type, Resolve);
    SetRaw(lua, ClassOf(type).members, ".resolve");
}

// Returns nothing to Lua: its result is the entry that `TryBind` leaves in the tables. A member
// inherited from a base class is skipped, since the base's own member table has it bound. A name
// without a member is still tried, because `TryBind` also looks for constructors and method
// overloads.
int LuaBinder::Resolve(lua_State* lua) {
    return Lua::Protect(lua, [lua] {
        const Type& type = BoundType(lua);
        const std::string name(Lua::ToText(lua, 1));
        const Member* member = type.FindMember(name);
        // The class tables of interfaces are no bases of the class's own, so their members are bound here.
        if (!member || &member->DeclaringType() == &type || member->DeclaringType().IsInterface()) {
            LuaState::Of(lua).Binder().TryBind(lua, type, name, Access::ReadWrite);
        }
        return 0;
    });
}

// Passing nil in place of the function turns the reports off.
void LuaBinder::WarnOfMissingMembers(bool warns) {
    LuaCall scope(_state);
    _setReportMissing->Push(scope.lua);
    if (warns) {
        Lua::PushGuarded(scope.lua, ReportMissing);
    } else {
        lua_pushnil(scope.lua);
    }
    scope.Run(0);
}

int LuaBinder::ReportMissing(lua_State* lua) {
    Userdata room;
    const Userdata* object = Lua::HeldAt(lua, 1, room);
    if (!object) {
        return 0;
    }
    const std::string place = ScriptPlace(lua);
    const std::string name(Lua::ToText(lua, 2));
    std::unordered_set<std::string>& warned = LuaState::Of(lua).Binder()._warnedPlaces;
    const std::string read = place + " " + object->type->FullName() + "." + name;
    // The key joins place, type and name, so a read in a loop warns once while the same mistake on
    // another line warns again. The size is tested first, so the set stops growing at the limit.
    if (warned.size() >= MaxWarnedPlaces || !warned.insert(read).second) {
        return 0;
    }
    std::string text = object->type->FullName() + " has no member '" + name + "'";
    if (const std::optional<std::string> closest = ClosestMember(*object->type, name)) {
        text += "; did you mean '" + *closest + "'?";
    }
    Console::LogWarning(place.empty() ? text : place + ": " + text);
    return 0;
}

// Returns false only when the type has neither a member nor an overload of that name. A member
// that `access` leaves with no side to bind still gives true.
bool LuaBinder::TryBind(lua_State* lua, const Type& type, const std::string& name, Access access) {
    const int members = ClassOf(type).members;
    const Member* member = type.FindMember(name);
    if (!member || member->Kind() == MemberKind::Method) {
        // Components are excluded, so on them `New` is looked up as an ordinary method.
        const bool isConstructor = name == "New" && !type.IsA(TypeOf<Component>());
        const std::vector<const Method*> overloads =
            isConstructor ? type.Constructors() : type.FindMethods(name);
        if (overloads.empty()) {
            return false;
        }
        const std::string title = type.FullName() + "." + name;
        // When static and instance overloads share a name, two callers are made over the same
        // overloads in different orders: one goes under `.self`, the other is the plain entry of
        // the member table.
        if (Lua::MixesStaticAndInstance(overloads)) {
            Lua::PushCaller(lua, Lua::FormsFirst(overloads, false), title);
            SetAccessor(lua, members, ".self", name);
            Lua::PushCaller(lua, Lua::FormsFirst(overloads, true), title);
        } else {
            Lua::PushCaller(lua, overloads, title);
        }
        if (isConstructor) {
            // Only the class table answers it, so it lies there too and a script's `T.New` finds it at once.
            lua_pushvalue(lua, -1);
            // `SetRaw` pops what it stores, so the caller was doubled above: this takes one copy
            // and the call below takes the other.
            SetRaw(lua, ClassOf(type).table, name);
        }
        SetRaw(lua, members, name);
    } else if (member->Kind() == MemberKind::NestedType) {
        // Called for its effect alone: it gets an unbound nested type bound before the class table
        // is handed out, and the table it pushes is dropped.
        PushMemberTable(lua, member->ValueType());
        lua_pop(lua, 1);
        PushReference(lua, ClassOf(member->ValueType()).table);
        SetRaw(lua, members, name);
        // A variable of the same name is what an object answers.
        if (const Member* variable = FindVariable(type, name)) {
            BindVariable(lua, members, *variable, access);
        }
    } else {
        BindVariable(lua, members, *member, access);
    }
    return true;
}

// A side is bound only if both the member and `access` allow it: a member that cannot be written
// gets no `.set` entry even under `ReadWrite`.
void LuaBinder::BindVariable(lua_State* lua, int members, const Member& member, Access access) {
    if (member.CanRead() && access != Access::WriteOnly) {
        Lua::PushReader(lua, member);
        SetAccessor(lua, members, ".get", std::string(member.Name()));
    }
    if (member.CanWrite() && access != Access::ReadOnly) {
        Lua::PushWriter(lua, member);
        SetAccessor(lua, members, ".set", std::string(member.Name()));
    }
}

const LuaBinder::Scope& LuaBinder::Innermost() const {
    if (_scopes.empty()) {
        throw InvalidOperationError("must call BeginModule first");
    }
    return _scopes.back();
}

const Type& LuaBinder::OpenType() const {
    if (!Innermost().type) {
        throw InvalidOperationError("must call BeginClass first");
    }
    return *Innermost().type;
}

// Leaves two values: the outer table and, above it, what that table holds under `name`, or nil.
// For a class scope the outer table is the class table, because `Scope::table` refers to the
// member table there.
void LuaBinder::PushScopeTable(lua_State* lua, const std::string& name) {
    const Scope& outer = Innermost();
    PushReference(lua, outer.type ? ClassOf(*outer.type).table : outer.table);
    Lua::Push(lua, name);
    lua_rawget(lua, -2);
}

// Has to be asked before the new scope is pushed: inside `Game`, the name `Unit` gives
// `Game.Unit`.
std::string LuaBinder::PathOf(const std::string& name) const {
    const std::string& outer = Innermost().path;
    return outer.empty() ? name : outer + "." + name;
}

void LuaBinder::BeginModule(const std::string& name) {
    const LuaCall scope(_state);
    lua_State* lua = scope.lua;
    if (name.empty()) {
        lua_pushvalue(lua, LUA_GLOBALSINDEX);
    } else if (PushScopeTable(lua, name); lua_isnil(lua, -1)) {
        lua_newtable(lua);
        Lua::Push(lua, name);
        lua_pushvalue(lua, -2);
        // The stack holds the outer table, the nil, the new table, the name and the new table
        // again, so the outer table is at -5.
        lua_rawset(lua, -5);
    }
    // An existing table is reopened as it is, a class table included. Any other value under the
    // name is refused rather than overwritten.
    if (!lua_istable(lua, -1)) {
        throw LuaException("create table " + name + " fail");
    }
    _scopes.push_back({luaL_ref(lua, LUA_REGISTRYINDEX), nullptr, name.empty() ? "" : PathOf(name)});
}

void LuaBinder::BeginClass(const Type& type, const Type* base) {
    const LuaCall scope(_state);
    lua_State* lua = scope.lua;
    Class& opened = ClassOf(type);
    PushScopeTable(lua, type.Name());
    const int outer = lua_gettop(lua) - 1;
    const int earlier = outer + 1;
    PushReference(lua, opened.table);
    const int table = earlier + 1;

    // A module of this name holds nested types that were bound first. They move into the class table.
    if (lua_istable(lua, earlier) && !lua_rawequal(lua, earlier, table)) {
        // `lua_next` needs the key left on the stack for its next step, while `lua_rawset`
        // consumes a key and a value. So the key is copied and moved under the value: key, value
        // becomes key, key, value, and one key remains after the set.
        for (lua_pushnil(lua); lua_next(lua, earlier); lua_rawset(lua, table)) {
            lua_pushvalue(lua, -2);
            lua_insert(lua, -2);
        }
    }
    Lua::Push(lua, type.Name());
    lua_pushvalue(lua, table);
    lua_rawset(lua, outer);

    // The first explicit binding removes the resolver that `ClassOf` installed, so that just the
    // members registered by name answer until `RegAllMembers` puts it back. Opening the class
    // again leaves the resolver alone.
    if (!std::exchange(opened.isBound, true)) {
        lua_pushnil(lua);
        SetRaw(lua, opened.members, ".resolve");
    }
    SetBase(type, base);
    _scopes.push_back({opened.members, &type, PathOf(type.Name())});
    _registrations.push_back(_scopes.back().path);
}

// Leaves the class scope open for the caller to end. Each entry is a getter that returns the one
// value made here, so reading it creates no new userdata.
void LuaBinder::BeginEnum(const Type& type) {
    BeginClass(type);
    const LuaCall scope(_state);
    for (const EnumEntry& entry : type.EnumEntries()) {
        Lua::PushValue(scope.lua, EnumValue{&type, entry.number});
        lua_pushcclosure(
            scope.lua,
            [](lua_State* lua) {
                lua_pushvalue(lua, lua_upvalueindex(1));
                return 1;
            },
            1);
        SetAccessor(scope.lua, Innermost().table, ".get", std::string(entry.name));
    }
    PushForType(scope.lua, type, IntToEnum);
    SetRaw(scope.lua, Innermost().table, "IntToEnum");
    RegFunction("ToInt", EnumToInt);
}

void LuaBinder::EndScope() {
    // A copy, because the next line destroys the scope it came from.
    const Scope ended = Innermost();
    _scopes.pop_back();
    if (!_state.IsOpen()) {
        return;
    }
    // A class scope borrows the member table reference that `_classes` keeps, so it must not be
    // released. A module's reference was taken by `BeginModule` for this scope alone.
    if (ended.type) {
        _forgetLookups->Call();
    } else {
        luaL_unref(_state.CallThread(), LUA_REGISTRYINDEX, ended.table);
    }
}

void LuaBinder::EndScopesDownTo(int depth) {
    while (ScopeDepth() > depth) {
        EndScope();
    }
}

void LuaBinder::RegFunction(const std::string& name, NativeFunction function) {
    const LuaCall scope(_state);
    Lua::PushGuarded(scope.lua, function);
    SetRaw(scope.lua, Innermost().table, name);
}

// The function is stored without the `PushGuarded` wrapper, so it must itself keep C++ exceptions
// from leaving into Lua.
void LuaBinder::RegGuardedFunction(const std::string& name, NativeFunction function) {
    const LuaCall scope(_state);
    lua_pushcfunction(scope.lua, function);
    SetRaw(scope.lua, Innermost().table, name);
}

// A null reader or writer leaves that side as it was.
void LuaBinder::RegVar(const std::string& name, NativeFunction reader, NativeFunction writer) {
    const LuaCall scope(_state);
    for (const auto& [side, function] : {std::pair{".get", reader}, {".set", writer}}) {
        if (!function) {
            continue;
        }
        Lua::PushGuarded(scope.lua, function);
        SetAccessor(scope.lua, ClassOf(OpenType()).members, side, name);
    }
}

void LuaBinder::RegMember(const std::string& name, Access access) {
    const LuaCall scope(_state);
    if (!TryBind(scope.lua, OpenType(), name, access)) {
        throw ArgumentError(OpenType().FullName() + " has no member " + name);
    }
}

// Binds nothing yet: it restores the resolver, and members are bound as their names are looked up.
void LuaBinder::RegAllMembers() {
    SetResolver(_state.CallThread(), OpenType());
}

void LuaBinder::RegCallbackConstructor(const std::string& name, const Type& delegateType) {
    const LuaCall scope(_state);
    PushForType(scope.lua, delegateType, ConstructCallback);
    SetRaw(scope.lua, Innermost().table, name);
    _registrations.push_back(PathOf(name));
}

void LuaBinder::Export(const Type& type) {
    // Closes what was opened here on return and on an exception alike, down to the depth found on
    // entry, so scopes that the caller has open stay open.
    const ScopeExit closeScopes([this, depth = ScopeDepth()] { EndScopesDownTo(depth); });
    // `Game.Units.Tank` gives the modules `Game` and `Units`; the last part is dropped because
    // `BeginClass` adds the type's own name.
    std::vector<std::string> modules = Split(type.FullName(), ".");
    modules.pop_back();
    BeginModule();
    // For a nested type one of these names is the enclosing class. If that class is bound, its
    // table is found and used; if not, a plain module is made, whose contents `BeginClass` moves
    // over later.
    for (const std::string& module : modules) {
        BeginModule(module);
    }
    if (type.IsEnum()) {
        return BeginEnum(type);
    }
    BeginClass(type);
    RegAllMembers();
}

// An entry alone is not enough, since `ClassOf` also makes one for a class that is merely referred
// to.
bool LuaBinder::IsBound(const Type& type) const {
    const auto known = _classes.find(&type);
    return known != _classes.end() && known->second.isBound;
}

Ref<LuaTable> LuaBinder::ClassTable(const Type& type) {
    const LuaCall scope(_state);
    PushReference(scope.lua, ClassOf(type).table);
    return New<LuaTable>(scope.lua, -1);
}

Ref<LuaTable> LuaBinder::MemberTable(const Type& type) {
    const LuaCall scope(_state);
    PushReference(scope.lua, ClassOf(type).members);
    return New<LuaTable>(scope.lua, -1);
}

const Type* LuaBinder::TypeOfClassTable(const void* table) const {
    const auto found = _typesByTable.find(table);
    return found == _typesByTable.end() ? nullptr : found->second;
}

void LuaBinder::PushMemberTable(lua_State* lua, const Type& type) {
    PushReference(lua, MemberTableReference(type));
}

// An unbound registered type is offered to `OnUnboundType` if that is set, and exported otherwise.
// The handler need not bind it, so the result is looked up afresh afterwards.
int LuaBinder::MemberTableReference(const Type& type) {
    const auto known = _classes.find(&type);
    if (known != _classes.end() && known->second.isBound) {
        return known->second.members;
    }

    if (type.IsRegistered() && OnUnboundType) {
        OnUnboundType(type);
    } else if (type.IsRegistered()) {
        Export(type);
    }
    const Type* nearest = &type;
    // Stops at the first bound type, or at the root if none is bound; `ClassOf` then makes the
    // root's tables if needed, so a reference is returned either way.
    while (!IsBound(*nearest) && nearest->BaseType()) {
        nearest = nearest->BaseType().Get();
    }
    return ClassOf(*nearest).members;
}

} // namespace Engine
