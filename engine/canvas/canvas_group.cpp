#include "canvas/canvas_group.h"

#include "canvas/canvas.h"
#include "scene/scene_object.h"

namespace Engine {

void CanvasGroup::SetAlpha(float alpha) {
    if (_alpha != alpha) {
        _alpha = alpha;
        Changed();
    }
}

void CanvasGroup::SetInteractable(bool interactable) {
    _interactable = interactable;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    _ignoreParentGroups = ignore;
    Changed();
}

void CanvasGroup::OnActivate() {
    Changed();
}

void CanvasGroup::OnDeactivate() {
    Changed();
}

void CanvasGroup::Changed() {
    if (IsDestroyed() || !IsOnActiveObject()) {
        return;
    }
    Canvas::MarkHierarchyChanged(sceneObject());
    for (const Ref<UIBehaviour>& behaviour : GetComponentsInChildren<UIBehaviour>()) {
        behaviour->OnCanvasGroupChanged();
    }
}

} // namespace Engine
