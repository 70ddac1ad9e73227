#include "lua_loop.h"
#include "scene/scene_object.h"

namespace Bench {
namespace {

using namespace Engine;

Comparison MeasureCall() {
    const Ref<SceneObject> object = SceneObject::MakeDetached("Object");
    return CompareWithHandWrittenCall(*New<LuaState>(), object->transform(), "object:SetSiblingIndex(1)");
}

Comparison MeasureField() {
    return CompareWithHandWrittenCall(*New<LuaState>(), New<SceneObject>(), "local layer = object.Layer");
}

const bool registered = Register("lua-call", MeasureCall) && Register("lua-field", MeasureField);

} // namespace
} // namespace Bench
