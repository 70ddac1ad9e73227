#pragma once

#include "input/pointer_event_data.h"
#include "scene/behaviour.h"

namespace Engine {

/// Turns the mouse (standing in for the first finger) and the keys into events on the objects under the
/// pointer and on the selected object: enter, exit, down, up, click, the drags, scroll, select, deselect,
/// submit and cancel. Events bubble from the hit object to the nearest one with a handler. Once a drag has
/// begun, no click follows the release. The first enabled one is current and does the work, before every
/// `Tick`.
class ZQ_CLASS EventSystem : public ScriptBehaviour {
public:
    ZQ_PROPERTY static Ref<EventSystem> Current();

    /// Pixels that a pointer must move before a drag begins.
    ZQ_PROPERTY int PixelDragThreshold() const { return _pixelDragThreshold; }
    ZQ_PROPERTY void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels; }
    ZQ_PROPERTY bool SendNavigationEvents() const { return _sendNavigationEvents; }
    ZQ_PROPERTY void SetSendNavigationEvents(bool send) { _sendNavigationEvents = send; }

    ZQ_PROPERTY Ref<SceneObject> CurrentSelectedGameObject() const { return _selected.Lock(); }
    ZQ_PROPERTY bool AlreadySelecting() const { return _isSelecting; }
    /// Deselects the old object and selects the new one; a call from inside a selection is ignored.
    void SetSelectedGameObject(const Ref<SceneObject>& selected);

    /// Every raycaster's hits, best first. It may be called again from inside a handler.
    void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results);
    /// Whether the pointer is over something that a raycaster finds.
    bool IsPointerOverGameObject() const;

    /// Handles this frame's input now; the frame loop calls it before every `Tick`.
    ZQ_NATIVE void Process();

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void ProcessPress(PointerEventData& data, const Ref<SceneObject>& over);
    void ProcessRelease(PointerEventData& data, const Ref<SceneObject>& over);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterAndExit(PointerEventData& data, const Ref<SceneObject>& over);
    void SendSelectionEvents();

    ZQ_FIELD int _pixelDragThreshold = 10;
    ZQ_FIELD bool _sendNavigationEvents = true;
    Weak<SceneObject> _selected;
    Ref<PointerEventData> _pointer = New<PointerEventData>();
    bool _isSelecting = false;
};

} // namespace Engine
