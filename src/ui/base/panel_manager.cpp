/*
 * Panels are made along one path: `ShowScreenPanel` calls `AddPanel`, which makes an object if
 * none is given, and `ShowPanel` puts the component on it and starts the load. `Initialize` must
 * come first, because new objects go under `UIRoot`. The root and the screen panel are held
 * weakly, so either may be gone at a later call.
 */
#include "ui/base/panel_manager.h"

#include "canvas/rect_transform.h"
#include "core/utils/collections/transform_extension.h"
#include "runtime/errors.h"

namespace ZqFrame {

Engine::Ref<UIPanel> PanelManager::AddPanel(const Engine::Type& type,
                                            const Engine::Ref<PanelDescriptor>& descriptor,
                                            const Engine::Ref<Engine::SceneObject>& obj) {
    Engine::Ref<Engine::SceneObject> target = obj;
    if (!target) {
        const std::string name = descriptor ? descriptor->Name : type.Name();
        // Made detached so that its rectangle transform is there before it enters the scene; the
        // stretching follows once it has a parent to stretch over.
        target = Engine::SceneObject::MakeDetached(name);
        const Engine::Ref<Engine::RectTransform> rect = target->AddComponent<Engine::RectTransform>();
        target->EnterScene(UIRoot());
        ZqPlugins::TransformExtension::AnchorToCorners(rect);
    }
    return ShowPanel(type, descriptor, target);
}

Engine::Ref<UIPanel> PanelManager::ShowPanel(const Engine::Type& type,
                                             const Engine::Ref<PanelDescriptor>& descriptor,
                                             const Engine::Ref<Engine::SceneObject>& obj,
                                             const PanelLoadedNotify& loadedNotify,
                                             const Engine::Action& loadedErrorNotify) {
    // A type that is not a `UIPanel` is turned down before anything is added to the object.
    if (!obj || !type.IsA(Engine::TypeOf<UIPanel>())) {
        return nullptr;
    }
    Engine::Ref<UIPanel> panel = obj->GetComponent(type).As<UIPanel>();
    if (!panel) {
        panel = obj->AddComponent(type).As<UIPanel>();
    }
    if (!panel) {
        return nullptr;
    }
    // The notifications go on before `LoadPanel`, so that a load that ends at once still reaches
    // them.
    if (loadedNotify) {
        panel->AddLoadedNotify(loadedNotify);
    }
    if (loadedErrorNotify) {
        panel->AddLoadedErrorNotify(loadedErrorNotify);
    }
    if (descriptor) {
        panel->LoadPanel(descriptor->Path, descriptor->Name, descriptor->LuaName);
    } else {
        panel->LoadPanel({}, {}, {});
    }
    return panel;
}

Engine::Ref<UIPanel> PanelManager::ShowScreenPanel(const Engine::Type& type,
                                                   const Engine::Ref<PanelDescriptor>& descriptor) {
    if (const Engine::Ref<UIPanel> screen = _ScreenPanel.Lock()) {
        Engine::Destroy(Engine::Ref<Engine::SceneObject>(screen->sceneObject()));
        // Emptied before the new panel is made, so that `ScreenPanel` does not hand out the old
        // one in the meantime.
        _ScreenPanel = nullptr;
    }
    const Engine::Ref<UIPanel> panel = AddPanel(type, descriptor);
    _ScreenPanel = panel;
    if (panel) {
        panel->transform().SetAsFirstSibling();
    }
    return panel;
}

void PanelManager::ClearAllPanel() {
    const Engine::Ref<Engine::Transform> root = UIRoot();
    if (!root) {
        return;
    }
    // Counts down, so that a child that leaves the list at once does not shift those still to
    // come.
    for (int index = root->ChildCount() - 1; index >= 0; --index) {
        Engine::Destroy(Engine::Ref<Engine::SceneObject>(root->GetChild(index).sceneObject()));
    }
}

} // namespace ZqFrame
