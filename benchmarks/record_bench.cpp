#include "lua/lua_stack.h"
#include "lua/lua_state.h"
#include "measure.h"
#include "runtime/format.h"
#include "scene/scene_object.h"

#include <lua.hpp>

#include <cstring>

namespace Bench {
namespace {

using namespace Engine;

constexpr int Statements = 200'000;

/// What the leanest common hand-written binding of a vector gives a script: a full userdata of its class and
/// three floats, whose fields a C `__index` and `__newindex` reach.
struct LeanVector {
    const void* type;
    float x;
    float y;
    float z;
};

/// A transform as that binding gives it: a userdata of its class and the object, with a C `__index` and
/// `__newindex` for its position.
struct LeanTransform {
    const void* type;
    Transform* object;
};

/// Their addresses mark the two kinds of userdata.
constexpr char LeanVectorClass = 0;
constexpr char LeanTransformClass = 0;

/// Upvalue 1 of every function below is the vector's metatable.
void PushLeanVector(lua_State* lua, Vector3 value) {
    *static_cast<LeanVector*>(lua_newuserdata(lua, sizeof(LeanVector))) = {&LeanVectorClass, value.x, value.y,
                                                                           value.z};
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_setmetatable(lua, -2);
}

LeanVector& CheckLeanVector(lua_State* lua, int position) {
    auto* vector = static_cast<LeanVector*>(lua_touserdata(lua, position));
    if (!vector || vector->type != &LeanVectorClass) {
        luaL_typerror(lua, position, "Vector3");
    }
    return *vector;
}

/// The field that a one-letter name gives, or null.
float* LeanField(lua_State* lua, LeanVector& vector) {
    std::size_t length = 0;
    const char* name = lua_tolstring(lua, 2, &length);
    return name && length == 1 && name[0] >= 'x' && name[0] <= 'z' ? &vector.x + (name[0] - 'x') : nullptr;
}

int NewLeanVector(lua_State* lua) {
    PushLeanVector(lua, {static_cast<float>(luaL_checknumber(lua, 1)),
                         static_cast<float>(luaL_checknumber(lua, 2)),
                         static_cast<float>(luaL_checknumber(lua, 3))});
    return 1;
}

int IndexLeanVector(lua_State* lua) {
    const float* field = LeanField(lua, CheckLeanVector(lua, 1));
    field ? lua_pushnumber(lua, *field) : lua_pushnil(lua);
    return 1;
}

int AssignLeanVector(lua_State* lua) {
    float* field = LeanField(lua, CheckLeanVector(lua, 1));
    if (!field) {
        return luaL_error(lua, "no such field");
    }
    *field = static_cast<float>(luaL_checknumber(lua, 3));
    return 0;
}

Transform& CheckLeanTransform(lua_State* lua) {
    auto* transform = static_cast<LeanTransform*>(lua_touserdata(lua, 1));
    const char* name = lua_tostring(lua, 2);
    if (!transform || transform->type != &LeanTransformClass || !name ||
        std::strcmp(name, "LocalPosition") != 0) {
        luaL_error(lua, "no such member");
    }
    return *transform->object;
}

int IndexLeanTransform(lua_State* lua) {
    PushLeanVector(lua, CheckLeanTransform(lua).LocalPosition());
    return 1;
}

int AssignLeanTransform(lua_State* lua) {
    Transform& transform = CheckLeanTransform(lua);
    const LeanVector& position = CheckLeanVector(lua, 3);
    transform.SetLocalPosition({position.x, position.y, position.z});
    return 0;
}

/// Sets a function with the vector's metatable as its upvalue in the table on the top.
void SetWithMetatable(lua_State* lua, int metatable, const char* name, lua_CFunction function) {
    lua_pushvalue(lua, metatable);
    lua_pushcclosure(lua, function, 1);
    lua_setfield(lua, -2, name);
}

/// The hand-written binding: its vector class (a table with `New`) and the transform.
struct LeanBinding {
    Value vector;
    Value transform;
};

LeanBinding MakeLeanBinding(LuaState& state, Transform& transform) {
    const LuaCall scope(state);
    lua_State* lua = scope.lua;
    lua_newtable(lua);
    const int metatable = lua_gettop(lua);
    SetWithMetatable(lua, metatable, "__index", IndexLeanVector);
    SetWithMetatable(lua, metatable, "__newindex", AssignLeanVector);

    lua_newtable(lua);
    SetWithMetatable(lua, metatable, "New", NewLeanVector);
    const Value vector = Lua::ToValue(lua, -1);

    *static_cast<LeanTransform*>(lua_newuserdata(lua, sizeof(LeanTransform))) = {&LeanTransformClass,
                                                                                 &transform};
    lua_newtable(lua);
    SetWithMetatable(lua, metatable, "__index", IndexLeanTransform);
    SetWithMetatable(lua, metatable, "__newindex", AssignLeanTransform);
    lua_setmetatable(lua, -2);
    return {vector, Lua::ToValue(lua, -1)};
}

/// Times a statement about `object` and `Vector3` on our binding against the hand-written one, in a VM whose
/// compiler is on or off from its start.
Comparison CompareRecords(const std::string& statement, bool compiles) {
    const Ref<LuaState> state = New<LuaState>();
    luaJIT_setmode(state->Raw(), 0, LUAJIT_MODE_ENGINE | (compiles ? LUAJIT_MODE_ON : LUAJIT_MODE_OFF));
    const Ref<SceneObject> object = SceneObject::MakeDetached("Object");
    Transform& transform = object->transform();
    const LeanBinding lean = MakeLeanBinding(*state, transform);
    const Value vector = state->Binder().ClassTable(TypeOf<Vector3>());

    const auto loop = [&] {
        const std::string source =
            Format("return function(object, Vector3) for i = 1, {0} do {1} end end", Statements, statement);
        return state->DoString(source)[0].AsObject<LuaFunction>();
    };
    const Ref<LuaFunction> ours = loop();
    const Ref<LuaFunction> baseline = loop();
    return Compare(
        Statements, [&] { ours->Call(Value(transform), vector); },
        [&] { baseline->Call(lean.transform, lean.vector); });
}

constexpr const char* Make = "local v = Vector3.New(i, 2, 3)";
constexpr const char* Read = "local p = object.LocalPosition local sum = p.x + p.y + p.z";
constexpr const char* Write = "object.LocalPosition = Vector3.New(i, 2, 3)";

const bool registered = Register("lua-record-make", [] { return CompareRecords(Make, true); }) &&
                        Register("lua-record-read", [] { return CompareRecords(Read, true); }) &&
                        Register("lua-record-write", [] { return CompareRecords(Write, true); }) &&
                        Register("lua-record-interpreted-make", [] { return CompareRecords(Make, false); }) &&
                        Register("lua-record-interpreted-read", [] { return CompareRecords(Read, false); }) &&
                        Register("lua-record-interpreted-write", [] { return CompareRecords(Write, false); });

} // namespace
} // namespace Bench
