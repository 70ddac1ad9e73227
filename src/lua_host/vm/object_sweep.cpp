/*
 * Finds the host objects a translator holds that are no longer usable, and releases them. An
 * object counts as gone when it is destroyed, when it is a behaviour proxy without a binder, or
 * when it is a non-empty component list with no living element.
 */
#include "lua_host/vm/object_sweep.h"

#include "lua_host/behaviour/lua_behaviour_proxy.h"
#include "runtime/boxes.h"
#include "scene/component.h"

namespace LuaFramework {

using namespace Engine;

void ObjectSweep::DisposeType(const ObjectTranslator& translator, const Type& type,
                              const std::function<void(Object&)>& action) {
    for (const Ref<Object>& object : translator.Objects()) {
        if (object.Stored() && object.Stored()->GetType().IsA(type)) {
            action(*object.Stored());
        }
    }
}

namespace {

// Looks through one level of Ref or Weak, so a list of references to components counts like a list
// of components.
bool ElementIsComponent(const Type& element) {
    const bool isReference = element.Kind() == TypeKind::Ref || element.Kind() == TypeKind::Weak;
    return (isReference ? element.Element() : element).IsA(TypeOf<Component>());
}

bool IsComponentListGone(const Object& object) {
    const auto* list = dynamic_cast<const List*>(&object);
    return list && ElementIsComponent(list->ElementType()) && !ObjectSweep::isComponentArrrayAlive(*list);
}

bool IsGone(const Object& object) {
    if (object.HasBeenDestroyed()) {
        return true;
    }
    if (const auto* proxy = dynamic_cast<const LuaBehaviourProxy*>(&object)) {
        return !proxy->binder();
    }
    return IsComponentListGone(object);
}

} // namespace

bool ObjectSweep::isComponentArrrayAlive(const List& array) {
    if (array.Count() == 0) {
        return true;
    }
    // One living element is enough: with two of three destroyed the list stays.
    for (int i = 0; i < array.Count(); ++i) {
        if (array.GetItem(i).AsObject<Component>()) {
            return true;
        }
    }
    return false;
}

void ObjectSweep::CheckCollectAllOvaneObject(ObjectTranslator& translator) {
    // Collected first and destroyed afterwards, so the translator's collection is not changed
    // while it is being walked.
    std::vector<Ref<Object>> released;
    for (const Ref<Object>& object : translator.Objects()) {
        if (object.Stored() && IsGone(*object.Stored())) {
            released.push_back(object);
        }
    }
    for (const Ref<Object>& object : released) {
        translator.Destroy(*object.Stored());
    }
}

} // namespace LuaFramework
