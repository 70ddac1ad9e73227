/*
 * Binds a toggle to the single profiler panel, which is held in a static weak handle. A change of
 * the toggle looks the panel up, clones the template when there is none, and then shows or hides
 * the panel.
 */
#include "debug/profiler/profiler_tree_item.h"

#include "canvas/canvas.h"
#include "debug/profiler/profiler_scene_panel.h"

namespace ZqFrame::Extensions::GameDebug {

Engine::Ref<Engine::Text> ProfilerTreeItem::getTextComponent() {
    const Engine::Ref<Engine::Toggle> toggle = tog_tree.Lock();
    return toggle ? toggle->GetComponentInChildren<Engine::Text>(true) : nullptr;
}

void ProfilerTreeItem::openTree(bool b) {
    Engine::Ref<ProfilerScenePanel> panel = _tree.Lock();
    if (!panel) {
        if (!treeTemplate) {
            throw Engine::NullReferenceError("The profiler's switch has no panel template.");
        }
        // With no canvas above this item the copy is made without a parent.
        const Engine::Ref<Engine::Canvas> canvas = GetComponentInParent<Engine::Canvas>();
        const Engine::Ref<Engine::SceneObject> copy = Engine::Clone(
            *treeTemplate, canvas ? Engine::Ref<Engine::Transform>(&canvas->transform()) : nullptr);
        copy->transform().SetAsFirstSibling();
        panel = copy->GetComponent<ProfilerScenePanel>();
        _tree = panel;
    }
    if (panel) {
        panel->sceneObject().SetActive(b);
    }
}

void ProfilerTreeItem::OnFirstFrame() {
    BuiltinItem::OnFirstFrame();
    if (const Engine::Ref<Engine::Toggle> toggle = tog_tree.Lock()) {
        // Set without notifying and before the listener is added, so showing the current state
        // does not itself run openTree.
        toggle->SetIsOnWithoutNotify(static_cast<bool>(_tree.Lock()));
        toggle->OnValueChanged().AddListener(Engine::Delegate<void(bool)>(this, &ProfilerTreeItem::openTree));
    }
}

} // namespace ZqFrame::Extensions::GameDebug
