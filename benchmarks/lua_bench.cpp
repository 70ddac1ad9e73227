/*
 * Times a Lua method call and a field read on engine objects against hand-written C functions for
 * the same members, with LuaJIT's compiler on and off. The two C functions here are the bodies
 * that HandWritten::Of wraps, so argument 1 is already checked and unpacked when they run.
 */
#include "lua_loop.h"
#include "scene/scene_object.h"

namespace Bench {
namespace {

using namespace Engine;

int SetSiblingIndex(lua_State* lua, Transform& transform) {
    transform.SetSiblingIndex(static_cast<int>(luaL_checknumber(lua, 2)));
    return 0;
}

int Layer(lua_State* lua, SceneObject& object) {
    lua_pushnumber(lua, object.Layer());
    return 1;
}

/// A VM whose compiler is on or off from its start.
Ref<LuaState> NewVm(bool compiles) {
    const Ref<LuaState> state = New<LuaState>();
    luaJIT_setmode(state->Raw(), 0, LUAJIT_MODE_ENGINE | (compiles ? LUAJIT_MODE_ON : LUAJIT_MODE_OFF));
    return state;
}

Comparison MeasureCall(bool compiles) {
    const Ref<SceneObject> object = SceneObject::MakeDetached("Object");
    Transform& transform = object->transform();
    // The temporary VM lives to the end of this full expression, and so through all the timing.
    return CompareWithHandWrittenCall(
        *NewVm(compiles), object->transform(), "object:SetSiblingIndex(1)",
        HandWritten::Of<Transform, 2, SetSiblingIndex>(transform, "object:Member(1)"));
}

Comparison MeasureField(bool compiles) {
    const Ref<SceneObject> object = New<SceneObject>();
    // The baseline reads the field by a method call that passes the object alone, hence a count of
    // 1.
    return CompareWithHandWrittenCall(
        *NewVm(compiles), object, "local layer = object.Layer",
        HandWritten::Of<SceneObject, 1, Layer>(*object, "local layer = object:Member()"));
}

const bool registered = Register("lua-call", [] { return MeasureCall(true); }) &&
                        Register("lua-field", [] { return MeasureField(true); }) &&
                        Register("lua-call-interpreted", [] { return MeasureCall(false); }) &&
                        Register("lua-field-interpreted", [] { return MeasureField(false); });

} // namespace
} // namespace Bench
