#pragma once

#include "scene/behaviour.h"

namespace Engine {

class RectTransform;

/// The base of the canvas's components, with the hooks that the rectangle, the canvas and groups call.
class ZQ_CLASS UIBehaviour : public ScriptBehaviour {
public:
    /// Active and enabled.
    ZQ_PROPERTY virtual bool IsActive() const { return IsActiveAndEnabled(); }
    /// Throws when its object has a plain transform.
    ZQ_PROPERTY RectTransform& rectTransform() const;

    /// Called by the rectangle, the canvas and groups; overrides call the base.
    ZQ_NATIVE virtual void OnRectTransformDimensionsChange() {}
    ZQ_NATIVE virtual void OnCanvasHierarchyChanged() {}
    ZQ_NATIVE virtual void OnCanvasGroupChanged() {}
    ZQ_NATIVE virtual void OnTransformMoved() {}
};

} // namespace Engine
