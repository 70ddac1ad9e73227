/*
 * Finds the tool templates below this object once, then clones for each row those that accept its
 * node, binds the clones to the row and appends their objects to the caller's list.
 */
#include "debug/profiler/builtin_items.h"

#include "debug/profiler/profiler_tree_node.h"

namespace ZqFrame::Extensions::GameDebug {
namespace {

Engine::Ref<Engine::Transform> ToolContainer(const Engine::Ref<ProfilerTreeNode>& row) {
    return row ? Engine::Ref<Engine::Transform>(row->panel_container.Lock()) : nullptr;
}

} // namespace

void BuiltinItems::providerNodeItems(const Engine::Ref<ProfilerTreeNode>& row,
                                     const Engine::Ref<Engine::SceneObject>& nodeObj,
                                     std::vector<Engine::Ref<Engine::SceneObject>>& result) {
    // Searched only once: templates added below this object later are not picked up.
    if (!_itemsList) {
        _itemsList = GetComponentsInChildren<NodeItemBase>(true);
    }
    for (const Engine::Ref<NodeItemBase>& original : *_itemsList) {
        // The template itself is asked, before any copy exists, so checkEnable cannot rely on
        // _node.
        if (!original || !original->checkEnable(nodeObj)) {
            continue;
        }
        // Made in the row's tool container, so that the copy keeps the template's size whatever the scale.
        const Engine::Ref<NodeItemBase> copy = Engine::Clone(*original, ToolContainer(row));
        copy->initHierarchyNode(row);
        result.push_back(Engine::Ref<Engine::SceneObject>(&copy->sceneObject()));
    }
}

} // namespace ZqFrame::Extensions::GameDebug
