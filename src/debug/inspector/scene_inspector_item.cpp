/*
 * Opens the inspector panel from a button of the overlay. The panel is held weakly in a static
 * field, so all items of this type share one panel and none keeps it alive.
 */
#include "debug/inspector/scene_inspector_item.h"

namespace ZqFrame::Extensions::GameDebug {

Engine::Ref<Engine::Text> SceneInspectorItem::getTextComponent() {
    const Engine::Ref<Engine::Button> button = btn_open.Lock();
    return button ? button->GetComponentInChildren<Engine::Text>(true) : nullptr;
}

void SceneInspectorItem::openPanel() {
    // A panel that still exists, even a hidden one, is shown again with its state; a new one is
    // cloned only after the former has gone.
    if (const Engine::Ref<Engine::SceneObject> open = _panel.Lock()) {
        open->SetActive(true);
        return;
    }
    if (!panelTemplate) {
        throw Engine::NullReferenceError("The inspector's button has no panel template.");
    }
    const Engine::Ref<Engine::SceneObject> made = Engine::Clone(*panelTemplate);
    made->SetActive(true);
    _panel = made;
}

void SceneInspectorItem::OnFirstFrame() {
    BuiltinItem::OnFirstFrame();
    if (const Engine::Ref<Engine::Button> button = btn_open.Lock()) {
        button->OnClick().AddListener(Engine::Action(this, &SceneInspectorItem::openPanel));
    }
}

} // namespace ZqFrame::Extensions::GameDebug
