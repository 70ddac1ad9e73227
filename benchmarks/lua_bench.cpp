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

Comparison MeasureCall() {
    const Ref<SceneObject> object = SceneObject::MakeDetached("Object");
    Transform& transform = object->transform();
    return CompareWithHandWrittenCall(
        *New<LuaState>(), object->transform(), "object:SetSiblingIndex(1)",
        HandWritten::Of<Transform, 2, SetSiblingIndex>(transform, "object:Member(1)"));
}

Comparison MeasureField() {
    const Ref<SceneObject> object = New<SceneObject>();
    return CompareWithHandWrittenCall(
        *New<LuaState>(), object, "local layer = object.Layer",
        HandWritten::Of<SceneObject, 1, Layer>(*object, "local layer = object:Member()"));
}

const bool registered = Register("lua-call", MeasureCall) && Register("lua-field", MeasureField);

} // namespace
} // namespace Bench
