#pragma once

#include "scene/behaviour.h"
#include "scene/scene_object.h"

#include <vector>

namespace ZqFrame {

/// The objects of a template by name, authored with it, so that code finds them without a search. Entries
/// may be empty or destroyed.
class ZQ_CLASS GameObjectList : public Engine::Behaviour {
public:
    std::vector<Engine::Weak<Engine::SceneObject>> GameObjectLst;

    /// The first live entry of that exact name, in list order.
    Engine::Ref<Engine::SceneObject> Find(const std::string& name) const;
    /// The component of the type on that first entry; later entries of the name are not tried.
    Engine::Ref<Engine::Component> Find(const std::string& name, const Engine::Type& type) const;
    /// Every entry in order, empty ones included.
    std::vector<Engine::Weak<Engine::SceneObject>> toArrayList() const { return GameObjectLst; }

    template <class T>
    Engine::Ref<T> Find(const std::string& name) const {
        const Engine::Ref<Engine::SceneObject> found = Find(name);
        return found ? found->GetComponent<T>() : nullptr;
    }
};

} // namespace ZqFrame
