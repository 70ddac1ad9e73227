/*
 * Turns the mouse state of a frame into events on scene objects. In the input phase the current
 * system refreshes its pointer data, gathers and ranks the hits of the raycasters, and takes the
 * first as what lies under the pointer. It then sends enter and exit, press, release, drag and
 * scroll events in that order, and those of the selected object last. The pointer data lives on
 * between frames, so what a press records decides the click, drag or drop of a later frame.
 */
#include "input/event_system.h"

#include "input/base_raycaster.h"
#include "input/execute_events.h"
#include "input/input.h"
#include "render/camera.h"
#include "runtime/lifetime.h"
#include "scene/frame_loop.h"
#include "scene/time.h"

#include <algorithm>

namespace Engine {
namespace {

/// Two presses closer than this count as a double click.
constexpr float DoubleClickTime = 0.3f;

std::vector<EventSystem*>& Systems() {
    return Immortal<std::vector<EventSystem*>>();
}

const bool hooked = [] {
    FrameLoop::On(FramePhase::Input) += [] {
        if (const Ref<EventSystem> system = EventSystem::Current()) {
            system->Process();
        }
    };
    return true;
}();

float CameraDepth(const RaycastResult& result) {
    const Ref<BaseRaycaster> module = result.module.Lock();
    const Ref<Camera> camera = module ? module->EventCamera() : nullptr;
    // Without a camera, as for an overlay, the depth is far above the usual ones, so these hits
    // come first.
    return camera ? camera->Depth() : 1e9f;
}

/// The nearer to the viewer first.
bool RanksBefore(const RaycastResult& a, const RaycastResult& b) {
    const Ref<BaseRaycaster> first = a.module.Lock();
    const Ref<BaseRaycaster> second = b.module.Lock();
    // The raycasters' own priorities count only between two different ones. Two overlays tie on
    // camera depth, so sort order 1 beats sort order 0 however near the hits are.
    if (first != second && first && second) {
        if (CameraDepth(a) != CameraDepth(b)) {
            return CameraDepth(a) > CameraDepth(b);
        }
        if (first->SortOrderPriority() != second->SortOrderPriority()) {
            return first->SortOrderPriority() > second->SortOrderPriority();
        }
        if (first->RenderOrderPriority() != second->RenderOrderPriority()) {
            return first->RenderOrderPriority() > second->RenderOrderPriority();
        }
    }
    if (a.sortingLayer != b.sortingLayer) {
        return a.sortingLayer > b.sortingLayer;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder > b.sortingOrder;
    }
    if (a.depth != b.depth) {
        return a.depth > b.depth;
    }
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    return a.index < b.index;
}

// An object counts as its own ancestor, and a null object has none.
bool IsAncestorOf(const SceneObject* ancestor, const SceneObject* object) {
    for (; object; object = object->ParentObject()) {
        if (object == ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

Ref<EventSystem> EventSystem::Current() {
    // The system activated first is in charge; when it is deactivated, the next in the list takes
    // over.
    const auto& systems = Systems();
    return systems.empty() ? nullptr : systems.front();
}

void EventSystem::SetSelectedGameObject(const Ref<SceneObject>& selected) {
    // A handler that changes the selection while one is being changed is ignored, which keeps the
    // two events below from nesting.
    if (_isSelecting || selected == _selected.Lock()) {
        return;
    }
    const ScopedValue selecting(_isSelecting, true);
    BaseEventData data;
    // The old object hears of it while it is still the selected one, the new object once it has
    // been stored.
    ExecuteEvents::Execute(_selected.Lock(), data, &IDeselectHandler::OnDeselect);
    _selected = selected;
    ExecuteEvents::Execute(selected, data, &ISelectHandler::OnSelect);
}

void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    // Goes through a copy, since a raycaster activated or deactivated on the way changes the list
    // itself.
    for (BaseRaycaster* raycaster : std::vector(BaseRaycaster::All())) {
        Guarded([&] { raycaster->Raycast(eventData, results); });
    }
    // Stable, so hits that tie in everything keep the order in which they were added.
    std::ranges::stable_sort(results, RanksBefore);
}

bool EventSystem::IsPointerOverGameObject() const {
    return static_cast<bool>(_pointer->pointerEnter);
}

void EventSystem::Process() {
    PointerEventData& data = *_pointer;
    data.Reset();
    const Vector3 mouse = Input::MousePosition();
    const Vector2 position = {mouse.x, mouse.y};
    // While the id is negative there is no earlier position to measure from, so the delta is zero
    // instead of a jump. The id is 0 from here on.
    data.delta = data.pointerId < 0 ? Vector2() : position - data.position;
    data.position = position;
    data.pointerId = 0;
    data.scrollDelta = Input::MouseScrollDelta();
    data.button = PointerEventData::InputButton::Left;

    std::vector<RaycastResult> hits;
    RaycastAll(data, hits);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
    const Ref<SceneObject> over = data.pointerCurrentRaycast.gameObject.Lock();

    HandleEnterAndExit(data, over);
    // The press goes before the release, so that both in one frame still make a full click.
    if (Input::GetMouseButtonDown(0)) {
        ProcessPress(data, over);
    }
    if (Input::GetMouseButtonUp(0)) {
        ProcessRelease(data, over);
    }
    if (Input::GetMouseButton(0)) {
        ProcessDrag(data);
    }
    if (data.IsScrolling()) {
        ExecuteEvents::ExecuteHierarchy(over, data, &IScrollHandler::OnScroll);
    }
    SendSelectionEvents();
}

void EventSystem::ProcessPress(PointerEventData& data, const Ref<SceneObject>& over) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    const Ref<SceneObject> selected = _selected.Lock();
    // The old selection is dropped before the press is sent, so a handler of the press can select
    // something anew.
    if (selected && ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected) {
        SetSelectedGameObject(nullptr);
    }
    Ref<SceneObject> pressed =
        ExecuteEvents::ExecuteHierarchy(over, data, &IPointerDownHandler::OnPointerDown);
    // When nothing takes the press itself, the click handler stands in, so an object that handles
    // only clicks can still be clicked.
    if (!pressed) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    }
    const float now = Time::UnscaledNow();
    // Each press moves the time on: presses on one object at 1.0, 1.2 and 1.4 seconds count 1, 2
    // and 3, and one at 1.8 starts again at 1.
    if (pressed && pressed == data.lastPress.Lock() && now - data.clickTime < DoubleClickTime) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.lastPress = pressed;
    data.rawPointerPress = over;
    // The drag's target is settled at the press and stays the same wherever the pointer goes.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    ExecuteEvents::Execute(data.pointerDrag.Lock(), data,
                           &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessRelease(PointerEventData& data, const Ref<SceneObject>& over) {
    const Ref<SceneObject> pressed = data.pointerPress.Lock();
    // The pressed object gets its release even when the pointer has left it.
    ExecuteEvents::Execute(pressed, data, &IPointerUpHandler::OnPointerUp);
    const Ref<SceneObject> clicked = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const Ref<SceneObject> dragged = data.pointerDrag.Lock();
    // A click needs the click handler found under the pointer now to be the very object that was
    // pressed.
    if (pressed && pressed == clicked && data.eligibleForClick) {
        ExecuteEvents::Execute(pressed, data, &IPointerClickHandler::OnPointerClick);
    } else if (dragged && data.dragging) {
        ExecuteEvents::ExecuteHierarchy(over, data, &IDropHandler::OnDrop);
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // The end of the drag comes after the drop, so the drop's handler still finds the dragged
    // object in the data.
    if (dragged && data.dragging) {
        ExecuteEvents::Execute(dragged, data, &IEndDragHandler::OnEndDrag);
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    const Ref<SceneObject> dragged = data.pointerDrag.Lock();
    if (!dragged) {
        return;
    }
    if (!data.dragging) {
        const float threshold = static_cast<float>(_pixelDragThreshold);
        // Squares are compared, which saves a root: with a threshold of 10, a move of (6, 8) gives
        // 100 and starts the drag, while (5, 8) gives 89 and does not.
        const bool hasMoved = (data.pressPosition - data.position).SqrMagnitude() >= threshold * threshold;
        // The press sets this flag before it announces a potential drag, so a handler of that
        // event can clear it to drag at once.
        if (data.useDragThreshold && !hasMoved) {
            return;
        }
        ExecuteEvents::Execute(dragged, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
        // A press that became a drag is no click.
        data.eligibleForClick = false;
        const Ref<SceneObject> pressed = data.pointerPress.Lock();
        // A pressed object other than the dragged one is released now and forgotten, so that the
        // real release does not reach it again. If they are the same, it waits for the real
        // release.
        if (pressed && pressed != dragged) {
            ExecuteEvents::Execute(pressed, data, &IPointerUpHandler::OnPointerUp);
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
    }
    if (data.IsPointerMoving()) {
        ExecuteEvents::Execute(dragged, data, &IDragHandler::OnDrag);
    }
}

/// Exits what the pointer left, up to the ancestor shared with what it is over now, and enters the rest.
void EventSystem::HandleEnterAndExit(PointerEventData& data, const Ref<SceneObject>& over) {
    const Ref<SceneObject> entered = data.pointerEnter.Lock();
    if (entered == over) {
        return;
    }
    // Going from one child of a panel to another exits the first child and stops at the panel,
    // which gets neither event. With nothing under the pointer, the whole chain up to the root is
    // exited.
    SceneObject* shared = entered.Get();
    while (shared && !IsAncestorOf(shared, over.Get())) {
        ExecuteEvents::Execute(Ref<SceneObject>(shared), data, &IPointerExitHandler::OnPointerExit);
        std::erase_if(data.hovered, [&](const Weak<SceneObject>& object) { return object.Get() == shared; });
        shared = shared->ParentObject();
    }
    // If the object entered before is gone, its parents can no longer be walked, so the list is
    // emptied without exit events.
    if (!entered) {
        data.hovered.clear();
    }
    data.pointerEnter = over;
    // The chain is gathered before a handler runs, so one that moves an object to another parent
    // does not change who is entered. The innermost object comes first.
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* object = over.Get(); object && object != shared; object = object->ParentObject()) {
        chain.emplace_back(object);
    }
    for (const Ref<SceneObject>& object : chain) {
        ExecuteEvents::Execute(object, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(object);
    }
}

void EventSystem::SendSelectionEvents() {
    // Taken once, so submit and cancel go to this object even if the update handler changes the
    // selection.
    const Ref<SceneObject> selected = _selected.Lock();
    if (!selected) {
        return;
    }
    BaseEventData data;
    ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    // The switch holds back only submit and cancel; the update above is sent regardless.
    if (!_sendNavigationEvents) {
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        ExecuteEvents::Execute(selected, data, &ISubmitHandler::OnSubmit);
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        ExecuteEvents::Execute(selected, data, &ICancelHandler::OnCancel);
    }
}

void EventSystem::OnActivate() {
    Systems().push_back(this);
}

void EventSystem::OnDeactivate() {
    std::erase(Systems(), this);
}

} // namespace Engine
