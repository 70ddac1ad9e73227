#pragma once

#include "canvas/toggle.h"
#include "debug/overlay/builtin_item.h"

namespace ZqFrame::Extensions::GameDebug {

class ProfilerScenePanel;

/// The overlay's switch of the profiler's scene tree. The panel is made at the first switch-on, beneath the
/// overlay's other content, and outlives the overlay's items.
class ZQ_CLASS ProfilerTreeItem : public BuiltinItem {
public:
    Engine::Weak<Engine::Toggle> tog_tree;
    /// The panel's template.
    Engine::Ref<Engine::SceneObject> treeTemplate;

    /// The one panel, none until first opened.
    ZQ_PROPERTY static Engine::Ref<ProfilerScenePanel> tree() { return _tree.Lock(); }

    Engine::Ref<Engine::Text> getTextComponent() override;
    void openTree(bool b);

protected:
    void OnFirstFrame() override;

private:
    static inline Engine::Weak<ProfilerScenePanel> _tree;
};

} // namespace ZqFrame::Extensions::GameDebug
