#include "lua_host/vm/object_sweep.h"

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

void ObjectSweep::CheckCollectAllOvaneObject(ObjectTranslator& translator) {
    std::vector<Ref<Object>> released;
    for (const Ref<Object>& object : translator.Objects()) {
        if (object.Stored() && object.Stored()->HasBeenDestroyed()) {
            released.push_back(object);
        }
    }
    for (const Ref<Object>& object : released) {
        translator.Destroy(*object.Stored());
    }
}

} // namespace LuaFramework
