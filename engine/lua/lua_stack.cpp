/*
 * Moves values between the Lua stack and typed host storage in both directions. `Fits` tests a Lua
 * value against a type, `Read` writes it to an address or throws, and `Push` puts the value at an
 * address on the stack. Kinds without a case of their own take a detour through `Value`: `ToValue`
 * and `Store` on the way in, `Value::Load` and `PushValue` on the way out. Userdata is looked up
 * through `HeldAt`, and a destroyed object is pushed as nil. The remaining functions build error
 * messages with the script's place, and set up tables and guarded functions.
 */
#include "lua/lua_stack.h"

#include "lua/compiled_records.h"
#include "lua/lua_exception.h"
#include "lua/lua_state.h"
#include "lua/userdata.h"
#include "runtime/boxes.h"
#include "scene/engine_object.h"

namespace Engine::Lua {
namespace {

// A negative position counts from the top, so it shifts with each push: with five values, -2
// becomes 4. Positions at or below `LUA_REGISTRYINDEX` are pseudo-indices and stay as they are.
int Absolute(lua_State* lua, int position) {
    return position > 0 || position <= LUA_REGISTRYINDEX ? position : lua_gettop(lua) + position + 1;
}

std::string ExpectedName(const Type& type) {
    switch (type.Kind()) {
    case TypeKind::Bool:
        return "boolean";
    case TypeKind::Integer:
    case TypeKind::Float:
    case TypeKind::Double:
        return "number";
    case TypeKind::String:
    case TypeKind::StringView:
    case TypeKind::Bytes:
        return "string";
    case TypeKind::Delegate:
        return "function";
    case TypeKind::Optional:
    case TypeKind::Ref:
    case TypeKind::Weak:
        return ExpectedName(type.Element());
    default:
        return &type == &TypeOf<LuaFunction>() ? "function" : type.FullName();
    }
}

std::string ActualName(lua_State* lua, int position) {
    Userdata room;
    const Userdata* userdata = HeldAt(lua, position, room);
    if (!userdata) {
        return luaL_typename(lua, position);
    }
    // The null test comes first because `HasBeenDestroyed` needs an object, and `HoldsObject`
    // guards the cast, as the data of a record is no `Object`.
    const bool isGone = !userdata->data ||
                        (userdata->HoldsObject() && static_cast<Object*>(userdata->data)->HasBeenDestroyed());
    return (isGone ? "destroyed " : "") + userdata->type->FullName();
}

const Type* ClassTableType(lua_State* lua, int position) {
    return lua_istable(lua, position)
               ? LuaState::Of(lua).Binder().TypeOfClassTable(lua_topointer(lua, position))
               : nullptr;
}

// A function or table fits any type that its wrapper class derives from, not just the wrapper
// itself.
bool FitsObject(lua_State* lua, int position, const Type& type) {
    Userdata room;
    if (const Userdata* userdata = HeldAt(lua, position, room)) {
        return userdata->type->IsA(type);
    }
    if (lua_isfunction(lua, position)) {
        return TypeOf<LuaFunction>().IsA(type);
    }
    // This has to come before the general table test: where a type is wanted, only a class table
    // will do.
    if (&type == &TypeOf<Type>()) {
        return ClassTableType(lua, position) != nullptr;
    }
    return lua_istable(lua, position) && TypeOf<LuaTable>().IsA(type);
}

// `table` must be an absolute position, since the loop pushes onto the stack. An empty table fits
// every list and map. List keys need only be numbers, so {10, 20} passes and {10, x = 1} fails at
// the key "x".
bool EntriesFit(lua_State* lua, int table, const Type& type) {
    const Type& keyType = type.Kind() == TypeKind::Map ? *type.Shape().key : TypeOf<int>();
    // Nested tables recurse while each outer level still holds its key and value, so every level
    // asks for its own room.
    luaL_checkstack(lua, 4, "too deeply nested");
    for (lua_pushnil(lua); lua_next(lua, table); lua_pop(lua, 1)) {
        if (!Fits(lua, -2, keyType) || !Fits(lua, -1, type.Element())) {
            // Leaving early drops both the key and the value, which the loop's own step would not
            // do; otherwise the caller's stack would be off by two.
            lua_pop(lua, 2);
            return false;
        }
    }
    return true;
}

/// A host container fits when its own types could be converted, which its entries then decide.
bool FitsContainer(lua_State* lua, int position, const Type& type) {
    if (lua_istable(lua, position)) {
        // A nested table arrives here as -1, which would mean the nil key as soon as `EntriesFit`
        // pushes it.
        return EntriesFit(lua, Absolute(lua, position), type);
    }
    const Ref<Holder> holder =
        Userdata::At(lua, position) ? ToValue(lua, position).AsObject<Holder>() : nullptr;
    if (!holder || holder->HeldType().Kind() != type.Kind()) {
        return false;
    }
    // Testing `a` alone for null is enough: both containers are of the same kind by now, so a list
    // lacks the key on both sides.
    const auto areAlike = [](const Type* a, const Type* b) {
        return !a || a->Kind() == TypeKind::Any || b->Kind() == TypeKind::Any ||
               a->IsValueType() == b->IsValueType();
    };
    const TypeShape& held = holder->HeldType().Shape();
    return areAlike(held.key, type.Shape().key) && areAlike(held.element, type.Shape().element);
}

// Signatures are compared rather than types, so a callable of another delegate type fits when its
// signature is the same.
bool FitsCallback(lua_State* lua, int position, const Type& type) {
    const Userdata* userdata = Userdata::At(lua, position);
    return lua_isfunction(lua, position) || (userdata && HaveSameSignature(*userdata->type, type));
}

// More lenient than `Fits`: `lua_tonumberx` also converts text such as "10". The flag is needed
// because a failed conversion gives 0, which is a valid number too.
double ReadNumber(lua_State* lua, int position, const Type& type) {
    int isNumber = 0;
    const double number = lua_tonumberx(lua, position, &isNumber);
    if (!isNumber) {
        ThrowTypeError(lua, position, type);
    }
    return number;
}

// Nil or a missing argument reads as empty text. `lua_isstring` also accepts numbers, though
// `Fits` does not.
std::string_view ReadText(lua_State* lua, int position, const Type& type) {
    if (!lua_isstring(lua, position) && !lua_isnoneornil(lua, position)) {
        ThrowTypeError(lua, position, type);
    }
    return ToText(lua, position);
}

/// The engine's classes give up their state when they are destroyed.
bool OutlivesDestruction(const Type& type) {
    return TypeOf<EngineObject>().IsA(type) ||
           !(type.FullName().starts_with("Engine.") || type.FullName().starts_with("Skeletal."));
}

void PushObject(lua_State* lua, Object* object) {
    if (!object || object->HasBeenDestroyed()) {
        return lua_pushnil(lua);
    }
    // The exact class is compared, so an object of a class derived from one of these goes to the
    // translator instead.
    const std::type_info* runtimeClass = &typeid(*object);
    if (runtimeClass == &typeid(LuaTable) || runtimeClass == &typeid(LuaFunction) ||
        runtimeClass == &typeid(LuaRef)) {
        return static_cast<LuaRef*>(object)->Push(lua);
    }
    ObjectTranslator& translator = LuaState::Of(lua).Translator();
    if (runtimeClass == &typeid(Box)) {
        translator.PushRecord(lua, object->GetType(), static_cast<Box*>(object)->Address());
    } else {
        translator.PushObject(lua, *object);
    }
}

void PushText(lua_State* lua, std::string_view text) {
    // An empty view may carry a null pointer, so a literal stands in for it. Passing the size
    // keeps zero bytes inside the text.
    lua_pushlstring(lua, text.empty() ? "" : text.data(), text.size());
}

} // namespace

void PushCause(lua_State* lua, const std::exception& cause) {
    // As Lua's own errors do, the message begins with the script's file and line; a Lua error on its way
    // back through the host has its place already.
    if (dynamic_cast<const LuaException*>(&cause)) {
        lua_pushstring(lua, cause.what());
    } else {
        PushScriptPlace(lua);
        lua_pushstring(lua, cause.what());
        lua_concat(lua, 2);
    }
    // This comes last, when the finished message, place included, is on top of the stack.
    LuaState::Of(lua).RememberCause(cause, lua_tostring(lua, -1));
}

int PushScriptPlace(lua_State* lua) {
    const LuaState& state = LuaState::Of(lua);
    lua_Debug frame;
    // Level 0 is the running function itself. C functions report line -1, so the test for a
    // positive line skips them, and the nearest script frame outside the bindings gives a prefix
    // like "door.lua:12: ".
    for (int level = 1; lua_getstack(lua, level, &frame); ++level) {
        lua_getinfo(lua, "Sl", &frame);
        if (frame.currentline > 0 && !state.IsBinding(frame.source)) {
            lua_pushfstring(lua, "%s:%d: ", frame.short_src, frame.currentline);
            return 1;
        }
    }
    // Something is pushed even when no script frame is found, because `PushCause` joins exactly
    // two values.
    lua_pushliteral(lua, "");
    return 1;
}

// The registry keeps the table itself alive under the returned reference, while its entries do not
// keep their values from being collected.
int NewWeakValuesTable(lua_State* lua) {
    lua_newtable(lua);
    lua_newtable(lua);
    lua_pushliteral(lua, "v");
    lua_setfield(lua, -2, "__mode");
    lua_setmetatable(lua, -2);
    return luaL_ref(lua, LUA_REGISTRYINDEX);
}

void PushGuarded(lua_State* lua, lua_CFunction function) {
    lua_pushcfunction(lua, function);
    // The lambda captures nothing, so that it converts to a `lua_CFunction`; the function to run
    // travels as upvalue 1. It is called directly on the same stack and so sees the script's
    // arguments from position 1, but it has no upvalues of its own.
    const auto run = [](lua_State* lua) {
        return Protect(lua, [lua] { return lua_tocfunction(lua, lua_upvalueindex(1))(lua); });
    };
    lua_pushcclosure(lua, run, 1);
}

// The position is printed as given, so an absolute one makes the useful message: "bad argument #2
// (number expected, got string)".
void ThrowTypeError(lua_State* lua, int position, const Type& expected) {
    throw ArgumentError("bad argument #" + std::to_string(position) + " (" + ExpectedName(expected) +
                        " expected, got " + ActualName(lua, position) + ")");
}

// Numbers and text are not converted into each other here, which keeps overloads for the two
// apart. A missing argument counts as nil, which text, optional, reference, container and callback
// types take, but booleans and numbers do not.
bool Fits(lua_State* lua, int position, const Type& type) {
    const int kind = lua_type(lua, position);
    const bool isNil = kind == LUA_TNIL || kind == LUA_TNONE;
    switch (type.Kind()) {
    case TypeKind::Any:
        return true;
    case TypeKind::Bool:
        return kind == LUA_TBOOLEAN;
    case TypeKind::Integer:
    case TypeKind::Float:
    case TypeKind::Double:
        return kind == LUA_TNUMBER;
    case TypeKind::String:
    case TypeKind::StringView:
    case TypeKind::Bytes:
        return isNil || kind == LUA_TSTRING;
    case TypeKind::Optional:
    case TypeKind::Ref:
    case TypeKind::Weak:
        return isNil || Fits(lua, position, type.Element());
    case TypeKind::List:
    case TypeKind::Map:
        return isNil || FitsContainer(lua, position, type);
    case TypeKind::Delegate:
        return isNil || FitsCallback(lua, position, type);
    default:
        return FitsObject(lua, position, type);
    }
}

// `address` must hold a live value of `type`, because the cases assign to it rather than construct
// it.
void Read(lua_State* lua, int position, const Type& type, void* address, NumberRule rule) {
    switch (type.Kind()) {
    case TypeKind::Integer:
        return StoreInteger(type, address, ReadNumber(lua, position, type), rule);
    case TypeKind::Float:
        *static_cast<float*>(address) = static_cast<float>(ReadNumber(lua, position, type));
        return;
    case TypeKind::Double:
        *static_cast<double*>(address) = ReadNumber(lua, position, type);
        return;
    case TypeKind::String:
        *static_cast<std::string*>(address) = ReadText(lua, position, type);
        return;
    // The view points into Lua's own memory, so it is good only while the string stays on the
    // stack.
    case TypeKind::StringView:
        *static_cast<std::string_view*>(address) = ReadText(lua, position, type);
        return;
    case TypeKind::Record:
    case TypeKind::Enum:
        return type.Shape().assign(address, ReadObject(lua, position, type));
    default:
        if (!Fits(lua, position, type)) {
            ThrowTypeError(lua, position, type);
        }
        ToValue(lua, position).Store(type, address, rule);
    }
}

// The result points at what `type` describes: the record's data, the object's part of that type,
// or the `Type` behind a class table. Null data and types that do not match throw.
void* ReadObject(lua_State* lua, int position, const Type& type, bool isSelf) {
    Userdata room;
    const Userdata* userdata = HeldAt(lua, position, room);
    if (!userdata) {
        const Type* named = &type == &TypeOf<Type>() ? ClassTableType(lua, position) : nullptr;
        if (!named) {
            ThrowTypeError(lua, position, type);
        }
        return const_cast<Type*>(named);
    }
    if (!userdata->data || !userdata->type->IsA(type)) {
        ThrowTypeError(lua, position, type);
    }
    if (!type.IsObject()) {
        return userdata->data;
    }

    auto* object = static_cast<Object*>(userdata->data);
    // A destroyed object is still accepted as the object of a call when its class allows that, but
    // never as an ordinary argument.
    if (object->HasBeenDestroyed() && !(isSelf && OutlivesDestruction(type))) {
        ThrowTypeError(lua, position, type);
    }
    // A class with several bases may not begin at its `Object` part, so the pointer is converted
    // before it is handed out as `void*`.
    return type.Shape().fromObject(object);
}

Value ToValue(lua_State* lua, int position) {
    switch (lua_type(lua, position)) {
    case LUA_TNONE:
    case LUA_TNIL:
    case LUA_TLIGHTUSERDATA:
        return {};
    case LUA_TBOOLEAN:
        return lua_toboolean(lua, position) != 0;
    case LUA_TNUMBER:
        return lua_tonumber(lua, position);
    case LUA_TSTRING:
        return ToText(lua, position);
    case LUA_TTABLE:
        return New<LuaTable>(lua, position);
    case LUA_TFUNCTION:
        return New<LuaFunction>(lua, position);
    default:
        Userdata room;
        const Userdata* userdata = HeldAt(lua, position, room);
        // Threads and userdata that `HeldAt` does not recognise are kept as plain references to
        // the Lua value.
        if (!userdata) {
            return New<LuaRef>(lua, position);
        }
        // Null data becomes a null object here, since `Load` would have nothing to read from.
        if (userdata->HoldsObject() || !userdata->data) {
            return static_cast<Object*>(userdata->data);
        }
        return Value::Load(*userdata->type, userdata->data);
    }
}

// `lua_tolstring` turns a number into a string in place, so this must not be used on a key during
// `lua_next`. Values that are neither give empty text.
std::string_view ToText(lua_State* lua, int position) {
    std::size_t length = 0;
    const char* text = lua_tolstring(lua, position, &length);
    return {text ? text : "", length};
}

void Push(lua_State* lua, const Type& type, const void* address) {
    switch (type.Kind()) {
    case TypeKind::Bool:
        return lua_pushboolean(lua, *static_cast<const bool*>(address));
    case TypeKind::Integer: {
        // A large unsigned value comes back negative from the signed load: 2^64 - 1 arrives as -1,
        // and the cast to unsigned restores it. Beyond 2^53 a double no longer holds every integer
        // exactly.
        const std::int64_t number = LoadInteger(type, address);
        return lua_pushnumber(lua, type.Shape().isSigned
                                       ? static_cast<double>(number)
                                       : static_cast<double>(static_cast<std::uint64_t>(number)));
    }
    case TypeKind::Float:
        return lua_pushnumber(lua, *static_cast<const float*>(address));
    case TypeKind::String:
        return PushText(lua, *static_cast<const std::string*>(address));
    case TypeKind::Bytes:
        return PushText(lua, AsText(*static_cast<const Bytes*>(address)));
    case TypeKind::Record:
        return LuaState::Of(lua).Translator().PushRecord(lua, type, address);
    case TypeKind::Ref:
    case TypeKind::Weak:
        return PushObject(lua, LoadReference(type, address));
    default:
        return PushValue(lua, Value::Load(type, address));
    }
}

void PushValue(lua_State* lua, const Value& value) {
    if (value.IsNumber()) {
        lua_pushnumber(lua, value.AsNumber());
    } else if (value.IsBool()) {
        lua_pushboolean(lua, value.AsBool());
    } else if (value.IsString()) {
        PushText(lua, value.AsString());
    } else if (value.IsEnum()) {
        LuaState::Of(lua).Translator().PushEnum(lua, value.AsEnum());
    } else {
        // Whatever is none of the kinds above is taken as an object, and a null one becomes nil in
        // `PushObject`.
        PushObject(lua, value.AsObject().Stored());
    }
}

} // namespace Engine::Lua
