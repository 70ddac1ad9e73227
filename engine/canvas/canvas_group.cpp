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

// Runs while the group is being removed too: what it faded is drawn again without it.
void CanvasGroup::Changed() {
    if (IsDestroyed() || !sceneObject().ActiveInHierarchy()) {
        return;
    }
    Canvas::MarkHierarchyChanged(sceneObject());
    for (const Ref<UIBehaviour>& behaviour : GetComponentsInChildren<UIBehaviour>()) {
        behaviour->OnCanvasGroupChanged();
    }
}

} // namespace Engine
