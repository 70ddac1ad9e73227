/*
 * Shows one scene object as a row and connects the row's switches to it. Once setNode has filled
 * the row, the expand switch makes or destroys child rows through the tree, and the active switch
 * writes to the scene object itself. A row keeps track of its direct child rows only; tearing it
 * down removes those, and each of them removes its own in turn. The links to the scene object, the
 * tree and other rows are weak, so a row keeps none of them alive.
 */
#include "debug/profiler/profiler_tree_node.h"

#include "debug/profiler/profiler_scene_tree.h"

namespace ZqFrame::Extensions::GameDebug {

void ProfilerTreeNode::setNode(const Engine::Ref<ProfilerSceneTree>& tree,
                               const Engine::Ref<ProfilerTreeNode>& parentRow,
                               const Engine::Ref<Engine::SceneObject>& nodeObj,
                               const std::vector<Engine::Ref<Engine::SceneObject>>& items) {
    hierarchy = tree;
    parent = parentRow;
    node = nodeObj;
    // A root gets 0, its child 1 and a grandchild 2, whose expand switch then sits at x 16, with 8
    // units a level.
    depth = parentRow ? parentRow->depth + 1 : 0;
    const Engine::Ref<Engine::Toggle> expand = tog_children.Lock();
    const Engine::Ref<Engine::Toggle> active = tog_active.Lock();
    if (expand) {
        if (const Engine::Ref<Engine::RectTransform> rect = expand->GetComponent<Engine::RectTransform>()) {
            rect->SetAnchoredPosition({IndentPerDepth * static_cast<float>(depth), 0});
        }
        // Both switches receive their state before the listeners are added below, so filling the
        // row neither expands it nor changes the scene object.
        expand->SetIsOnWithoutNotify(false);
    }
    if (const Engine::Ref<Engine::Text> name = txt_name.Lock()) {
        name->SetText(nodeObj ? nodeObj->Name() : std::string());
    }
    if (active) {
        active->SetIsOnWithoutNotify(nodeObj && nodeObj->ActiveSelf());
    }
    if (expand) {
        expand->OnValueChanged().AddListener(
            Engine::Delegate<void(bool)>(this, &ProfilerTreeNode::doSwitchChildren));
    }
    if (active) {
        active->OnValueChanged().AddListener(
            Engine::Delegate<void(bool)>(this, &ProfilerTreeNode::doSwitchActive));
    }
    const Engine::Ref<Engine::RectTransform> container = panel_container.Lock();
    for (const Engine::Ref<Engine::SceneObject>& item : items) {
        item->transform().SetParent(container, false);
    }
}

void ProfilerTreeNode::doSwitchChildren(bool b) {
    if (!b) {
        RemoveChildren();
        return;
    }
    const Engine::Ref<ProfilerSceneTree> tree = hierarchy.Lock();
    const Engine::Ref<Engine::SceneObject> nodeObj = node.Lock();
    // A second switch-on while already expanded would otherwise add every child row twice.
    if (_children || !tree || !nodeObj) {
        return;
    }
    // Set even when the node has no children: an empty list means expanded, no list means folded.
    _children.emplace();
    const Engine::Ref<ProfilerTreeNode> self(this);
    const std::vector<Engine::Ref<Engine::SceneObject>> kids = nodeObj->Children();
    // Each new row goes directly after this one, so adding the last child first leaves them in order.
    for (auto child = kids.rbegin(); child != kids.rend(); ++child) {
        // Children A, B and C are added as C, B, A, so _children holds them in the reverse of the
        // displayed order.
        _children->push_back(tree->addNode(self, *child));
    }
}

void ProfilerTreeNode::doSwitchActive(bool b) {
    if (const Engine::Ref<Engine::SceneObject> nodeObj = node.Lock()) {
        nodeObj->SetActive(b);
    }
}

void ProfilerTreeNode::OnCreate() {
    ScriptBehaviour::OnCreate();
    if (const Engine::Ref<Engine::Image> image = GetComponent<Engine::Image>()) {
        back = image;
        activeColor = image->GetColor();
    }
}

void ProfilerTreeNode::Tick() {
    ScriptBehaviour::Tick();
    const Engine::Ref<Engine::SceneObject> nodeObj = node.Lock();
    const Engine::Ref<Engine::Image> image = back.Lock();
    // Polled each tick, since switching an ancestor off changes this state without a call to the
    // row.
    if (nodeObj && image) {
        image->SetColor(nodeObj->ActiveInHierarchy() ? activeColor : inactiveColor);
    }
}

void ProfilerTreeNode::OnTeardown() {
    // Child rows are siblings of this row under the scroll content, not its transform children, so
    // destroying this object alone would leave them behind.
    RemoveChildren();
    ScriptBehaviour::OnTeardown();
}

void ProfilerTreeNode::RemoveChildren() {
    if (!_children) {
        return;
    }
    // Moved out of the member first, so a nested call finds nothing left to remove.
    const std::vector<Engine::Weak<ProfilerTreeNode>> rows = std::exchange(_children, std::nullopt).value();
    const Engine::Ref<ProfilerSceneTree> tree = hierarchy.Lock();
    for (const Engine::Weak<ProfilerTreeNode>& weak : rows) {
        const Engine::Ref<ProfilerTreeNode> row = weak.Lock();
        if (!row) {
            continue;
        }
        if (tree) {
            tree->removeNode(row);
        } else {
            // When the tree is gone before its rows, they are destroyed directly, in the same way
            // as removeNode does it.
            Engine::DestroyImmediate(Engine::Ref<Engine::SceneObject>(&row->sceneObject()));
        }
    }
}

} // namespace ZqFrame::Extensions::GameDebug
