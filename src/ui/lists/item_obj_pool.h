#pragma once

#include "scene/scene_object.h"

#include <deque>

namespace ZqFrame {

/// Switched-off item instances of one template, reused first in, first out. It never destroys one.
class ZQ_CLASS ItemObjPool : public Engine::Object {
public:
    ZQ_PROPERTY const std::deque<Engine::Ref<Engine::SceneObject>>& objList() const { return _objList; }

    /// Keeps the root and the template, and switches the template off.
    void Init(const Engine::Ref<Engine::SceneObject>& root, const Engine::Ref<Engine::SceneObject>& temp);
    /// The oldest pooled instance at the template's scale, or a new copy of the template.
    Engine::Ref<Engine::SceneObject> Get();
    /// Switches the instance off and keeps it under the root.
    void Recycle(const Engine::Ref<Engine::SceneObject>& instance);

private:
    std::deque<Engine::Ref<Engine::SceneObject>> _objList;
    Engine::Ref<Engine::SceneObject> _temp;
    Engine::Weak<Engine::SceneObject> _root;
};

} // namespace ZqFrame
