/*
 * Changes state by hiding all listed nodes first and then showing one state's, so a node shared by
 * several states ends up visible when the chosen one lists it.
 */
#include "ui/base/prefab_content_manager.h"

#include "scene/scene_object.h"

namespace ZqFrame {

void PrefabContentManager::SetNodesActive(const StatedNodeCollection& collection, bool active) {
    for (const Engine::Weak<PSyncObject>& node : collection.nodeList) {
        if (node) {
            node->sceneObject().SetActive(active);
        }
    }
}

void PrefabContentManager::ResetState() {
    _currentState.reset();
    for (const Engine::Ref<StatedNodeCollection>& collection : states) {
        if (collection) {
            SetNodesActive(*collection, false);
        }
    }
}

void PrefabContentManager::SwitchState(const std::string& state) {
    ResetState();
    for (const Engine::Ref<StatedNodeCollection>& collection : states) {
        if (collection && collection->state == state) {
            SetNodesActive(*collection, true);
            break;
        }
    }
    // Stored even when no state has the name: all nodes are then hidden, yet `CurrentState`
    // returns the requested name.
    _currentState = state;
}

} // namespace ZqFrame
