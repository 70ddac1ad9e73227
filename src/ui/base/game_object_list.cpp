/*
 * Searches the list from the front; the typed search builds on the plain one and gives null when
 * the object or the component is absent.
 */
#include "ui/base/game_object_list.h"

namespace ZqFrame {

Engine::Ref<Engine::SceneObject> GameObjectList::Find(const std::string& name) const {
    for (const Engine::Weak<Engine::SceneObject>& entry : GameObjectLst) {
        // The entry is tested first, since an empty or destroyed one has no name to read.
        if (entry && entry->Name() == name) {
            return entry.Lock();
        }
    }
    return nullptr;
}

Engine::Ref<Engine::Component> GameObjectList::Find(const std::string& name, const Engine::Type& type) const {
    const Engine::Ref<Engine::SceneObject> found = Find(name);
    return found ? found->GetComponent(type) : nullptr;
}

} // namespace ZqFrame
