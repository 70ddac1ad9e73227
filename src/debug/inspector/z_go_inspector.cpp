/*
 * Fills an object's window: `SetData` sets the title and clones one block for each component,
 * which then draws itself through its own `SetData`. The close button destroys the window.
 */
#include "debug/inspector/z_go_inspector.h"

#include "debug/inspector/placement.h"
#include "debug/inspector/z_component_drawer.h"

using ZqFrame::Extensions::GameDebug::PlaceCopy;

void ZGoInspector::SetData(const Engine::Ref<Engine::SceneObject>& go) {
    // Stored before the check, so a null object clears `viewGo` but leaves the title and blocks as
    // they were.
    _viewGo = go;
    if (!go) {
        return;
    }
    if (const Engine::Ref<Engine::Text> title = titleName.Lock()) {
        title->SetText(go->Name());
    }
    const Engine::Ref<Engine::Transform> content(mainContent.Lock());
    for (const Engine::Ref<Engine::Component>& component : std::vector(go->Components())) {
        GetComponentDrawer(content)->SetData(component);
    }
}

Engine::Ref<ZComponentDrawer> ZGoInspector::GetComponentDrawer(const Engine::Ref<Engine::Transform>& parent) {
    // A missing template throws at the first component, after the title has been set.
    const Engine::Ref<ZComponentDrawer> original = componentDrawer.Lock();
    if (!original) {
        throw Engine::NullReferenceError("The object window has no component block template.");
    }
    return PlaceCopy(*original, parent);
}

void ZGoInspector::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    if (const Engine::Ref<Engine::Button> close = btnClose.Lock()) {
        close->OnClick().AddListener(Engine::Action(this, &ZGoInspector::Close));
    }
}

void ZGoInspector::Close() {
    // Destroys the window's whole object, and with it the blocks below it, not the object it
    // shows.
    Engine::Destroy(Engine::Ref<Engine::EngineObject>(&sceneObject()));
}
