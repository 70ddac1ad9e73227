/*
 * Searches the list from the front, with a type check in `Get`; a failure is logged and comes back
 * as null.
 */
#include "ui/base/object_list.h"

#include "runtime/console.h"

namespace ZqFrame {

Engine::Ref<Engine::EngineObject> ObjectList::Find(const std::string& name) const {
    for (const Engine::Ref<Engine::EngineObject>& entry : ObjectLst) {
        // Empty entries are passed over; of two with the same name, the later is never reached.
        if (entry && entry->Name() == name) {
            return entry;
        }
    }
    Engine::Console::LogError("not find asset in ObjectList: " + name);
    return nullptr;
}

Engine::Ref<Engine::EngineObject> ObjectList::Get(const std::string& name, const Engine::Type& type) const {
    Engine::Ref<Engine::EngineObject> found = Find(name);
    // `Find` has already logged the missing name, so nothing is added here.
    if (!found) {
        return nullptr;
    }
    if (!found->GetType().IsA(type)) {
        Engine::Console::LogError("can not convert to asset type: " + type.Name());
        Engine::Console::LogError("asset obj is: " + found->ToString());
        return nullptr;
    }
    return found;
}

} // namespace ZqFrame
