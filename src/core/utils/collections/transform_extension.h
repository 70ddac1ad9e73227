#pragma once

#include "canvas/rect_transform.h"
#include "scene/engine_object.h"
#include "scene/transform.h"

namespace ZqPlugins {

/// One coordinate at a time of a transform's local position, and the stretching of a UI rectangle.
class ZQ_CLASS TransformExtension {
public:
    static float GetLocalPositionX(const Engine::Transform& t) { return t.LocalPosition().x; }
    static float GetLocalPositionY(const Engine::Transform& t) { return t.LocalPosition().y; }
    static float GetLocalPositionZ(const Engine::Transform& t) { return t.LocalPosition().z; }

    static void SetLocalPositionX(Engine::Transform& t, float value);
    static void SetLocalPositionY(Engine::Transform& t, float value);
    static void SetLocalPositionZ(Engine::Transform& t, float value);
    static void SetLocalPosition(Engine::Transform& t, float x, float y, float z) {
        t.SetLocalPosition({x, y, z});
    }

    static void SetLocalPositionOffsetX(Engine::Transform& t, float offset);
    static void SetLocalPositionOffsetY(Engine::Transform& t, float offset);
    static void SetLocalPositionOffsetZ(Engine::Transform& t, float offset);

    /// Stretches a UI rectangle over its parent: scale 1, at the parent's origin, anchored to its corners
    /// without offsets. A rectangle without a parent stays as it is; none is an argument error.
    static void AnchorToCorners(const Engine::Ref<Engine::RectTransform>& transform);
};

/// The check for an engine object that is missing or destroyed.
class ZQ_CLASS ObjectExtension {
public:
    static bool IsNull(const Engine::Ref<Engine::EngineObject>& target) { return !target; }
};

} // namespace ZqPlugins
