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

bool ElementIsComponent(const Type& element) {
    const bool isReference = element.Kind() == TypeKind::Ref || element.Kind() == TypeKind::Weak;
    return (isReference ? element.Element() : element).IsA(TypeOf<Component>());
}

/// A list of components counts as gone when it is not empty and every one of them is destroyed.
bool IsComponentListGone(const Object& object) {
    const auto* list = dynamic_cast<const List*>(&object);
    if (!list || list->Count() == 0 || !ElementIsComponent(list->ElementType())) {
        return false;
    }
    for (int i = 0; i < list->Count(); ++i) {
        const Ref<Component> component = list->GetItem(i).AsObject<Component>();
        if (component) {
            return false;
        }
    }
    return true;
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

void ObjectSweep::CheckCollectAllOvaneObject(ObjectTranslator& translator) {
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
