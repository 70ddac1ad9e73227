/*
 * Builds tree rows as clones of one template under the scroll view's content and keeps the list of
 * root rows. On its first frame it hooks the panel's reload button to the root rebuild and then
 * builds the roots once itself. Each new row is offered to the registered providers, which are
 * shared by all trees, and is then set up with the tools they gave. Rows call back into the same
 * add and remove methods to expand and fold their children.
 */
#include "debug/profiler/profiler_scene_tree.h"

#include "debug/profiler/profiler_scene_panel.h"
#include "debug/profiler/profiler_tree_node.h"
#include "scene/scene_manager.h"

namespace ZqFrame::Extensions::GameDebug {

// The function-local static is built at first use, so registering does not depend on the
// initialisation order of other statics. Entries are not removed; one whose provider is gone is
// skipped when a row is made.
std::vector<Engine::Weak<ProfilerSceneTree::ITreeNodeItemProvider>>& ProfilerSceneTree::NodeItemProviders() {
    static std::vector<Engine::Weak<ITreeNodeItemProvider>> providers;
    return providers;
}

void ProfilerSceneTree::addNodeItemProvider(const Engine::Ref<ITreeNodeItemProvider>& provider) {
    NodeItemProviders().push_back(provider);
}

void ProfilerSceneTree::resetRootList() {
    // The member is emptied before the first row is destroyed, so code that runs during teardown
    // does not see a half-removed list.
    for (const Engine::Weak<ProfilerTreeNode>& weak : std::exchange(_rootList, {})) {
        if (const Engine::Ref<ProfilerTreeNode> row = weak.Lock()) {
            removeNode(row);
        }
    }
    for (const Engine::Ref<Engine::SceneObject>& root : Engine::SceneManager::GetRootObjects()) {
        // Objects kept across scene loads, the overlay and this panel among them, are no part of the scene.
        if (root && !root->SurvivesLoads()) {
            _rootList.push_back(addNode(nullptr, root));
        }
    }
}

Engine::Ref<ProfilerTreeNode> ProfilerSceneTree::addNode(const Engine::Ref<ProfilerTreeNode>& parentRow,
                                                         const Engine::Ref<Engine::SceneObject>& node) {
    const Engine::Ref<ProfilerTreeNode> original = nodeTemplate.Lock();
    const Engine::Ref<Engine::ScrollRect> scroll = scrollRect.Lock();
    if (!original || !scroll) {
        throw Engine::NullReferenceError("The profiler's scene tree has no row template or scroll view.");
    }
    const Engine::Ref<Engine::RectTransform> content = scroll->Content();
    const Engine::Ref<ProfilerTreeNode> row =
        Engine::Clone(*original, Engine::Ref<Engine::Transform>(content));
    row->sceneObject().SetActive(true);
    if (parentRow) {
        // With the parent row at index 4 the new row goes to 5 and the rows after it move down.
        row->transform().SetSiblingIndex(parentRow->transform().GetSiblingIndex() + 1);
    }
    std::vector<Engine::Ref<Engine::SceneObject>> items;
    // Walks a copy, because a provider that registers another one while being asked could
    // invalidate an iteration over the shared vector.
    for (const Engine::Weak<ITreeNodeItemProvider>& weak : std::vector(NodeItemProviders())) {
        if (const Engine::Ref<ITreeNodeItemProvider> provider = weak.Lock()) {
            provider->providerNodeItems(row, node, items);
        }
    }
    row->setNode(Engine::Ref<ProfilerSceneTree>(this), parentRow, node, items);
    return row;
}

void ProfilerSceneTree::removeNode(const Engine::Ref<ProfilerTreeNode>& row) {
    if (row) {
        Engine::DestroyImmediate(Engine::Ref<Engine::SceneObject>(&row->sceneObject()));
    }
}

void ProfilerSceneTree::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    _panel = GetComponentInParent<ProfilerScenePanel>(true);
    if (const Engine::Ref<ProfilerScenePanel> owner = _panel.Lock()) {
        if (const Engine::Ref<Engine::Button> reset = owner->btn_reset.Lock()) {
            reset->OnClick().AddListener(Engine::Action(this, &ProfilerSceneTree::resetRootList));
        }
    }
    resetRootList();
}

} // namespace ZqFrame::Extensions::GameDebug
