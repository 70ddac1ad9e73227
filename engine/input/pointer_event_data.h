#pragma once

#include "math/vector.h"
#include "scene/scene_object.h"

#include <vector>

namespace Engine {

class BaseRaycaster;
class Camera;

/// What a raycast hit: the object, the raycaster that found it and the order that ranks it.
struct ZQ_CLASS RaycastResult {
    Weak<SceneObject> gameObject;
    Weak<BaseRaycaster> module;
    float distance = 0;
    /// The order in which its raycaster found it.
    float index = 0;
    /// The hit graphic's place in its canvas's drawing order.
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    int displayIndex = 0;

    ZQ_PROPERTY bool IsValid() const { return static_cast<bool>(gameObject); }
};

/// What any event hands its handlers. A handler that `Use`s it stops nothing, but tells the others.
class ZQ_CLASS AbstractEventData : public Object {
public:
    ZQ_PROPERTY bool Used() const { return _used; }
    void Use() { _used = true; }
    void Reset() { _used = false; }

private:
    bool _used = false;
};

/// What the event system's events hand their handlers.
class ZQ_CLASS BaseEventData : public AbstractEventData {
public:
    ZQ_PROPERTY Ref<SceneObject> SelectedObject() const;
    ZQ_PROPERTY void SetSelectedObject(const Ref<SceneObject>& object);
};

/// A pointer's press, move, drag and release, in pixels from the screen's lower left corner.
class ZQ_CLASS PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };
    /// What became of a pointer's button in one frame.
    enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

    Weak<SceneObject> pointerEnter;
    /// What took the press, and what the pointer went down on.
    Weak<SceneObject> pointerPress;
    Weak<SceneObject> lastPress;
    Weak<SceneObject> rawPointerPress;
    Weak<SceneObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Weak<SceneObject>> hovered;
    bool eligibleForClick = false;
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    float clickTime = 0;
    int clickCount = 0;
    Vector2 scrollDelta;
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;
    float pressure = 1;

    ZQ_PROPERTY Ref<Camera> EnterEventCamera() const;
    ZQ_PROPERTY Ref<Camera> PressEventCamera() const;
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0; }
};

} // namespace Engine
