/*
 * Animates a hole in a material onto a target and passes presses through to that target.
 * `OnActivate` measures target and canvas in canvas units and sets the hole's centre, start size
 * and resting size; `Tick` then eases `current` towards `diameter` and writes it to the material.
 * Pointer handlers go through `PassEvent`, which raycasts again and hands the event on only if the
 * target itself was hit.
 */
#include "ui/input/event_permeate.h"

#include "canvas/canvas.h"
#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "input/event_system.h"
#include "input/execute_events.h"
#include "input/pointer_event_data.h"
#include "math/mathf.h"
#include "scene/scene_object.h"
#include "scene/time.h"
#include "ui/input/event_relay.h"

#include <algorithm>
#include <cmath>

namespace ZqFrame {

namespace {

constexpr int CanvasSearchDepth = 10;
constexpr float SmoothTime = 0.3f;

// Answers the nearest canvas, beginning with the object itself. Levels 0 to 10 cover the object
// and ten ancestors; a canvas further up is not found.
Engine::Ref<Engine::Canvas> FindCanvas(Engine::SceneObject& start) {
    Engine::Ref<Engine::Transform> at(&start.transform());
    for (int level = 0; at && level <= CanvasSearchDepth; ++level) {
        if (const Engine::Ref<Engine::Canvas> canvas = at->GetComponent<Engine::Canvas>()) {
            return canvas;
        }
        at = at->Parent();
    }
    return nullptr;
}

/// A world point taken as a screen position, in the canvas rectangle's own units. Over the screen the two
/// coincide.
Engine::Vector2 ToCanvasPoint(const Engine::Canvas& canvas, Engine::Vector3 world) {
    const Engine::Vector3 local = canvas.transform().InverseTransformPoint({world.x, world.y, 0});
    return {local.x, local.y};
}

} // namespace

void EventPermeate::OnActivate() {
    ScriptBehaviour::OnActivate();
    const Engine::Ref<Engine::Canvas> canvas = FindCanvas(sceneObject());
    const Engine::Ref<Engine::SceneObject> aim = target.Lock();
    const Engine::Ref<Engine::RectTransform> aimRect =
        aim ? aim->GetComponent<Engine::RectTransform>() : nullptr;
    // Without a canvas or a target rectangle nothing is measured, and the sizes keep their values.
    if (!canvas || !aimRect) {
        return;
    }
    corners = aimRect->GetWorldCorners();
    // Corners run from bottom left over top left and top right to bottom right, so 0 and 2 span
    // the diagonal. A target of 60 by 80 canvas units has a diagonal of 100 and gives 50.
    diameter = (ToCanvasPoint(*canvas, corners[2]) - ToCanvasPoint(*canvas, corners[0])).Magnitude() * 0.5f;
    const Engine::Vector3 middle = {corners[0].x + (corners[3].x - corners[0].x) * 0.5f,
                                    corners[0].y + (corners[1].y - corners[0].y) * 0.5f, 0};
    const Engine::Vector2 centre = ToCanvasPoint(*canvas, middle);
    // The image's material replaces one that was assigned before; without an image the assigned
    // one is used.
    if (const Engine::Ref<Engine::Image> image = GetComponent<Engine::Image>()) {
        material = image->GetMaterial();
    }
    if (material) {
        material->SetVector("_Center", {centre.x, centre.y, 0, 0});
    }
    if (const Engine::Ref<Engine::RectTransform> canvasRect = canvas->GetComponent<Engine::RectTransform>()) {
        for (const Engine::Vector3& corner : canvasRect->GetWorldCorners()) {
            // The farthest canvas corner sets the start size, so the hole first takes in the whole
            // canvas: on 800 by 600 with the target in the middle it is 500. A larger value
            // already in `current` wins.
            current = std::max(current, (ToCanvasPoint(*canvas, corner) - centre).Magnitude());
        }
    }
    if (material) {
        material->SetFloat("_Silder", current);
    }
}

void EventPermeate::Tick() {
    // `SmoothDamp` can divide by the frame's time, so a frame without any, as when time is paused,
    // is skipped.
    if (Engine::Time::DeltaTime() <= 0) {
        return;
    }
    const float next =
        Engine::Mathf::SmoothDamp(current, diameter, yVelocity, SmoothTime, Engine::Time::DeltaTime());
    // Once a step no longer changes the size noticeably, the material is not written again.
    if (Engine::Mathf::Approximately(next, current)) {
        return;
    }
    current = next;
    if (material) {
        material->SetFloat("_Silder", next);
    }
}

void EventPermeate::PassEvent(Engine::PointerEventData& eventData, Handler handler) {
    const Engine::Ref<Engine::EventSystem> events = Engine::EventSystem::Current();
    const Engine::Ref<Engine::SceneObject> aim = target.Lock();
    if (!events || !aim) {
        return;
    }
    std::vector<Engine::RaycastResult> results;
    events->RaycastAll(eventData, results);
    // The target may lie beneath other hits, such as the spotlight, since the whole list is
    // searched. A hit on one of its children does not count as a hit on it.
    const auto found = std::find_if(results.begin(), results.end(), [&](const Engine::RaycastResult& result) {
        return result.gameObject == aim;
    });
    if (found == results.end()) {
        return;
    }
    // A submit is no pointer event that another relay hands on, so it goes to the target as it stands.
    if (handler == Handler::Submit) {
        Engine::BaseEventData& base = eventData;
        Engine::ExecuteEvents::Execute(aim, base, &Engine::ISubmitHandler::OnSubmit);
        return;
    }
    const auto handOn = [&](auto method) {
        // The temporary relay lives until `HandOn` returns, so the hand-on stays open while the
        // target's handlers run, and nested relays can join it.
        EventRelay(sceneObject(), eventData, method).HandOn(aim, eventData, method);
    };
    switch (handler) {
    case Handler::PointerDown:
        handOn(&Engine::IPointerDownHandler::OnPointerDown);
        break;
    case Handler::PointerUp:
        handOn(&Engine::IPointerUpHandler::OnPointerUp);
        break;
    case Handler::Click:
        handOn(&Engine::IPointerClickHandler::OnPointerClick);
        break;
    case Handler::Submit:
        break;
    }
}

void EventPermeate::OnPointerDown(Engine::PointerEventData& eventData) {
    PassEvent(eventData, Handler::PointerDown);
}

void EventPermeate::OnPointerUp(Engine::PointerEventData& eventData) {
    PassEvent(eventData, Handler::PointerUp);
}

// Each call looks up the target and raycasts anew, so the click goes nowhere if the submit's
// handlers destroyed the target.
void EventPermeate::OnPointerClick(Engine::PointerEventData& eventData) {
    PassEvent(eventData, Handler::Submit);
    PassEvent(eventData, Handler::Click);
}

} // namespace ZqFrame
