#include "debug/inspector/z_scene_tree_node.h"

#include "debug/inspector/placement.h"
#include "debug/inspector/z_scene_hierarchy.h"
#include "math/quaternion.h"

#include <algorithm>

using ZqFrame::Extensions::GameDebug::PlaceUnder;

namespace {

constexpr float ExpandedAngle = 0;
constexpr float FoldedAngle = 90;

} // namespace

void ZSceneTreeNode::SetData(const Engine::Ref<Engine::SceneObject>& bindingObj, int depth) {
    _childNode.clear();
    _treeTargetObj = bindingObj;
    const std::string name = bindingObj ? bindingObj->Name() : std::string();
    if (const Engine::Ref<Engine::Text> text = txtBindingName.Lock()) {
        text->SetText(name);
    }
    sceneObject().SetName("__" + name);
    isInspecotrNode = name == ZSceneHierarchy::PanelName;
    if (const Engine::Ref<Engine::Toggle> toggle = activeState.Lock()) {
        toggle->SetIsOnWithoutNotify(bindingObj && bindingObj->ActiveSelf());
    }
    if (const Engine::Ref<Engine::Transform> arrow = expandImgTrans.Lock()) {
        arrow->sceneObject().SetActive(bindingObj && !bindingObj->Children().empty() && !isInspecotrNode);
    }
    _depth = depth;
    if (const Engine::Ref<Engine::RectTransform> area = rect.Lock()) {
        area->SetSizeDelta(
            {std::max(RowWidth - WidthPerDepth * static_cast<float>(depth), MinWidth), RowHeight});
    }
    // A pooled row comes back folded, or its first press would fold what it never expanded.
    isExpand = false;
    ShowArrow();
}

void ZSceneTreeNode::SetParent(const Engine::Ref<Engine::Transform>& parent, int sIndex) {
    PlaceUnder(transform(), parent);
    if (sIndex != -1) {
        transform().SetSiblingIndex(sIndex);
    }
}

void ZSceneTreeNode::ExpandOrFoldout() {
    if (!_treeTargetObj.Lock()) {
        OnReturnPool();
        return;
    }
    if (isExpand) {
        Fold();
    } else {
        Expand();
    }
    isExpand = !isExpand;
    ShowArrow();
}

void ZSceneTreeNode::OnReturnPool() {
    Fold();
    ZSceneHierarchy::ReturnPool(Engine::Ref<Engine::SceneObject>(&sceneObject()));
}

void ZSceneTreeNode::Expand() {
    const Engine::Ref<Engine::SceneObject> target = _treeTargetObj.Lock();
    const Engine::Ref<Engine::RectTransform> content = ZSceneHierarchy::statictreeContent();
    int placed = 0;
    for (const Engine::Ref<Engine::SceneObject>& child : std::vector(target->Children())) {
        if (child->Name() == ZSceneHierarchy::PanelName) {
            continue;
        }
        const Engine::Ref<ZSceneTreeNode> row = ZSceneHierarchy::GetTreeNode();
        row->SetData(child, _depth + 1);
        // Taking a pooled row may move this one, so its place is read after each move.
        row->SetParent(content, -1);
        row->transform().SetSiblingIndex(transform().GetSiblingIndex() + 1 + placed);
        row->_holder = Engine::Ref<Engine::Object>(this);
        _childNode.push_back(row);
        ++placed;
    }
}

void ZSceneTreeNode::Fold() {
    for (const Engine::Weak<ZSceneTreeNode>& weak : std::exchange(_childNode, {})) {
        const Engine::Ref<ZSceneTreeNode> row = weak.Lock();
        // A child that went back to the pool on its own may already serve another object.
        if (row && row->_holder.Lock().Get() == this) {
            row->OnReturnPool();
        }
    }
}

void ZSceneTreeNode::ShowArrow() {
    if (const Engine::Ref<Engine::Transform> arrow = expandImgTrans.Lock()) {
        arrow->SetLocalEulerAngles({0, 0, isExpand ? ExpandedAngle : FoldedAngle});
    }
}

void ZSceneTreeNode::DestroyTarget() {
    if (const Engine::Ref<Engine::SceneObject> target = _treeTargetObj.Lock()) {
        Engine::Destroy(Engine::Ref<Engine::EngineObject>(target));
    }
    OnReturnPool();
}

void ZSceneTreeNode::ShowDetail() {
    if (const Engine::Ref<Engine::SceneObject> target = _treeTargetObj.Lock()) {
        ZSceneHierarchy::CreateGoDetail(target);
    }
}

void ZSceneTreeNode::OnActiveChanged(bool active) {
    if (const Engine::Ref<Engine::SceneObject> target = _treeTargetObj.Lock()) {
        target->SetActive(active);
    }
}

void ZSceneTreeNode::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    if (const Engine::Ref<Engine::Toggle> toggle = activeState.Lock()) {
        toggle->OnValueChanged().AddListener(
            Engine::Delegate<void(bool)>(this, &ZSceneTreeNode::OnActiveChanged));
    }
    if (const Engine::Ref<Engine::Button> button = btnExpandOrFoldout.Lock()) {
        button->OnClick().AddListener(Engine::Action(this, &ZSceneTreeNode::ExpandOrFoldout));
    }
    if (const Engine::Ref<Engine::Button> button = btnDestroy.Lock()) {
        button->OnClick().AddListener(Engine::Action(this, &ZSceneTreeNode::DestroyTarget));
    }
    if (const Engine::Ref<Engine::Button> button = btnDetail.Lock()) {
        button->OnClick().AddListener(Engine::Action(this, &ZSceneTreeNode::ShowDetail));
    }
}
