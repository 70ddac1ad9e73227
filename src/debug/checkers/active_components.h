#pragma once

#include "scene/scene_object.h"

#include <vector>

namespace ZqFrame::Extensions::GameDebug {

/// Every component of the type on an active scene object, in the engine's order.
template <class T>
std::vector<Engine::Ref<T>> ActiveComponents() {
    std::vector<Engine::Ref<T>> found;
    for (const Engine::Ref<Engine::Component>& component :
         Engine::SceneObject::FindComponents(Engine::TypeOf<T>())) {
        if (Engine::Ref<T> typed = component.As<T>()) {
            found.push_back(std::move(typed));
        }
    }
    return found;
}

} // namespace ZqFrame::Extensions::GameDebug
