#pragma once

#include "canvas/button.h"
#include "canvas/rect_transform.h"
#include "scene/behaviour.h"

#include <deque>
#include <string_view>
#include <vector>

class ZGoInspector;
class ZSceneTreeNode;

/// The scene inspector: the active scene's objects as a tree whose rows switch an object on or off, destroy
/// it or open a window of its components. Rows come from one pool that the panel owns, so that expanding and
/// folding large trees makes no new objects. It shows what was there when it started or a row was expanded.
class ZQ_CLASS ZSceneHierarchy : public Engine::ScriptBehaviour {
public:
    static constexpr std::string_view PanelName = "SceneInspectorPanel";

    Engine::Weak<Engine::Button> btnClose;
    /// Carries a `ZSceneTreeNode`.
    Engine::Weak<ZSceneTreeNode> treeNodeTemplate;
    /// Carries a `ZGoInspector`.
    Engine::Weak<ZGoInspector> goDetailTemplate;
    /// Holds the rows in a vertical list.
    Engine::Weak<Engine::RectTransform> treeContent;

    ZQ_PROPERTY static Engine::Ref<ZSceneTreeNode> staticTreeNodeTemplate() {
        return _staticTreeNodeTemplate.Lock();
    }
    ZQ_PROPERTY static Engine::Ref<Engine::RectTransform> statictreeContent() {
        return _statictreeContent.Lock();
    }
    ZQ_PROPERTY static Engine::Ref<ZGoInspector> staticGoDetailTemplate() {
        return _staticGoDetailTemplate.Lock();
    }
    ZQ_PROPERTY static Engine::Ref<Engine::Transform> staticParent() { return _staticParent.Lock(); }
    ZQ_PROPERTY static int PooledCount() { return static_cast<int>(Pool().size()); }
    ZQ_PROPERTY const std::vector<Engine::Weak<ZSceneTreeNode>>& rootNodes() const { return _rootNodes; }

    /// The oldest pooled row, or a new one; active.
    static Engine::Ref<ZSceneTreeNode> GetTreeNode();
    /// Hides the row and pools it, unless it is pooled already.
    static void ReturnPool(const Engine::Ref<Engine::SceneObject>& row);
    /// A new window of the object's components; every call opens another.
    static Engine::Ref<ZGoInspector> CreateGoDetail(const Engine::Ref<Engine::SceneObject>& target);

    void Close();

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    static std::deque<Engine::Ref<Engine::SceneObject>>& Pool();

    std::vector<Engine::Weak<ZSceneTreeNode>> _rootNodes;

    static inline Engine::Weak<ZSceneTreeNode> _staticTreeNodeTemplate;
    static inline Engine::Weak<Engine::RectTransform> _statictreeContent;
    static inline Engine::Weak<ZGoInspector> _staticGoDetailTemplate;
    static inline Engine::Weak<Engine::Transform> _staticParent;
};
