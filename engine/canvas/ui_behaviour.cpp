/*
 * Gives components their object's transform as a rectangle, cast on each call, and names the
 * object in the error when it is a plain one.
 */
#include "canvas/ui_behaviour.h"

#include "canvas/rect_transform.h"
#include "runtime/errors.h"
#include "scene/scene_object.h"

namespace Engine {

RectTransform& UIBehaviour::rectTransform() const {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) {
        throw InvalidOperationError(sceneObject().Name() + " has no rectangle transform.");
    }
    return *rect;
}

} // namespace Engine
