#pragma once

#include "canvas/ui_behaviour.h"

namespace Engine {

/// Fades and switches off input for everything below it. At alpha 0 it still takes input unless it stops
/// blocking raycasts.
class ZQ_CLASS CanvasGroup : public UIBehaviour {
public:
    ZQ_PROPERTY float Alpha() const { return _alpha; }
    ZQ_PROPERTY void SetAlpha(float alpha);
    ZQ_PROPERTY bool Interactable() const { return _interactable; }
    ZQ_PROPERTY void SetInteractable(bool interactable);
    ZQ_PROPERTY bool BlocksRaycasts() const { return _blocksRaycasts; }
    ZQ_PROPERTY void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    ZQ_PROPERTY bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    ZQ_PROPERTY void SetIgnoreParentGroups(bool ignore);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Changed();

    ZQ_FIELD float _alpha = 1;
    ZQ_FIELD bool _interactable = true;
    ZQ_FIELD bool _blocksRaycasts = true;
    ZQ_FIELD bool _ignoreParentGroups = false;
};

} // namespace Engine
