#pragma once

#include "canvas/button.h"
#include "canvas/rect_transform.h"
#include "canvas/text.h"
#include "canvas/toggle.h"
#include "scene/behaviour.h"

#include <vector>

/// One row of the scene inspector, bound to one scene object. Deeper rows are narrower; expanded children
/// follow their row directly.
class ZQ_CLASS ZSceneTreeNode : public Engine::ScriptBehaviour {
public:
    static constexpr float RowWidth = 400;
    static constexpr float WidthPerDepth = 10;
    static constexpr float MinWidth = 100;
    static constexpr float RowHeight = 30;

    Engine::Weak<Engine::RectTransform> rect;
    Engine::Weak<Engine::Text> txtBindingName;
    Engine::Weak<Engine::Toggle> activeState;
    Engine::Weak<Engine::Button> btnExpandOrFoldout;
    Engine::Weak<Engine::Transform> expandImgTrans;
    Engine::Weak<Engine::Button> btnDestroy;
    Engine::Weak<Engine::Button> btnDetail;
    bool isExpand = false;
    /// The bound object is the inspector's own panel.
    bool isInspecotrNode = false;

    ZQ_PROPERTY const std::vector<Engine::Weak<ZSceneTreeNode>>& childNode() const { return _childNode; }
    ZQ_PROPERTY Engine::Ref<Engine::SceneObject> treeTargetObj() const { return _treeTargetObj.Lock(); }
    ZQ_PROPERTY int depth() const { return _depth; }
    ZQ_PROPERTY bool IsPooled() const { return _isPooled; }

    /// Binds the row, folded, to the object.
    void SetData(const Engine::Ref<Engine::SceneObject>& bindingObj, int depth = 0);
    /// Places it under `parent`, at the sibling index when it is not -1.
    void SetParent(const Engine::Ref<Engine::Transform>& parent, int sIndex = -1);
    void ExpandOrFoldout();
    /// Folds it and pools it.
    void OnReturnPool();

protected:
    void OnFirstFrame() override;

private:
    friend class ZSceneHierarchy;

    void Expand();
    void Fold();
    void ShowArrow();
    void DestroyTarget();
    void ShowDetail();
    void OnActiveChanged(bool active);

    std::vector<Engine::Weak<ZSceneTreeNode>> _childNode;
    Engine::Weak<Engine::SceneObject> _treeTargetObj;
    int _depth = 0;
    bool _isPooled = false;
    /// The row or panel whose list holds this row; only that holder pools it.
    Engine::Weak<Engine::Object> _holder;
};
