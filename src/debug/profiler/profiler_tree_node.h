#pragma once

#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "canvas/text.h"
#include "canvas/toggle.h"
#include "scene/behaviour.h"

#include <optional>
#include <vector>

namespace ZqFrame::Extensions::GameDebug {

class ProfilerSceneTree;

/// One row of the profiler's scene tree: a scene object with its expand and active switches and the tools
/// that the providers chose for it. Expanded children follow it directly, indented.
class ZQ_CLASS ProfilerTreeNode : public Engine::ScriptBehaviour {
public:
    static constexpr float IndentPerDepth = 8;

    Engine::Weak<ProfilerSceneTree> hierarchy;
    /// None for a root.
    Engine::Weak<ProfilerTreeNode> parent;
    Engine::Weak<Engine::SceneObject> node;
    int depth = 0;

    Engine::Weak<Engine::Toggle> tog_children;
    Engine::Weak<Engine::Toggle> tog_active;
    Engine::Weak<Engine::Text> txt_name;
    Engine::Weak<Engine::RectTransform> panel_container;

    /// The row's own image and its colour at creation; grey marks a node that is not active in the scene.
    Engine::Weak<Engine::Image> back;
    Engine::Color activeColor;
    static inline const Engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1};

    /// The child rows while expanded.
    ZQ_PROPERTY const std::optional<std::vector<Engine::Weak<ProfilerTreeNode>>>& children() const {
        return _children;
    }

    void setNode(const Engine::Ref<ProfilerSceneTree>& tree, const Engine::Ref<ProfilerTreeNode>& parentRow,
                 const Engine::Ref<Engine::SceneObject>& nodeObj,
                 const std::vector<Engine::Ref<Engine::SceneObject>>& items);
    void doSwitchChildren(bool b);
    void doSwitchActive(bool b);

protected:
    void OnCreate() override;
    void Tick() override;
    void OnTeardown() override;

private:
    void RemoveChildren();

    std::optional<std::vector<Engine::Weak<ProfilerTreeNode>>> _children;
};

} // namespace ZqFrame::Extensions::GameDebug
