/*
 * Hands out copies of one template and takes them back for reuse. Recycled instances wait switched
 * off in a queue, and a new copy is made only when the queue holds none that still exists.
 */
#include "ui/lists/item_obj_pool.h"

#include "scene/engine_object.h"

namespace ZqFrame {

void ItemObjPool::Init(const Engine::Ref<Engine::SceneObject>& root,
                       const Engine::Ref<Engine::SceneObject>& temp) {
    _root = root;
    _temp = temp;
    if (_temp) {
        _temp->SetActive(false);
    }
}

Engine::Ref<Engine::SceneObject> ItemObjPool::Get() {
    while (!_objList.empty()) {
        // An instance destroyed while it waited tests false here; it is dropped and the loop tries
        // the next one.
        const Engine::Ref<Engine::SceneObject> pooled = _objList.front();
        _objList.pop_front();
        if (pooled) {
            if (_temp) {
                pooled->transform().SetLocalScale(_temp->transform().LocalScale());
            }
            // A reused instance is still switched off and still under the root.
            return pooled;
        }
    }
    return _temp ? Engine::Clone(*_temp) : nullptr;
}

void ItemObjPool::Recycle(const Engine::Ref<Engine::SceneObject>& instance) {
    if (!instance) {
        return;
    }
    instance->SetActive(false);
    // Its handlers run at once, and may have destroyed it.
    if (!instance) {
        return;
    }
    if (const Engine::Ref<Engine::SceneObject> root = _root.Lock()) {
        instance->transform().SetParent(Engine::Ref<Engine::Transform>(&root->transform()), true);
    }
    _objList.push_back(instance);
}

} // namespace ZqFrame
