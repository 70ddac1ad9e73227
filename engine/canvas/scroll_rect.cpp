/*
 * Scrolls a content rectangle inside a viewport by moving the content's anchored position. The
 * drag handlers place it straight from the pointer, the wheel adds steps, and LateTick runs the
 * motion that is left: the pull back from an edge, the glide, and the measuring of the drag's
 * speed. They judge edges in the viewport's space, where CalculateOffset tells how far a move
 * would leave a gap. _velocity carries motion from a drag into later ticks, and _previousPosition
 * lets LateTick notice that the content has moved and raise the change event.
 */
#include "canvas/scroll_rect.h"

#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "render/camera.h"
#include "scene/time.h"

#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Gives x for axis 0 and y otherwise, by reference, so that loops over both axes can write through
// it.
float& AxisOf(Vector2& vector, int axis) {
    return axis == 0 ? vector.x : vector.y;
}

float AxisOf(const Vector2& vector, int axis) {
    return axis == 0 ? vector.x : vector.y;
}

/// How far content dragged `overStretch` past an edge is shown to go: less and less the further it is.
float RubberDelta(float overStretch, float viewSize) {
    // The result grows towards viewSize without reaching it and keeps the sign of the stretch. A
    // stretch of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretch);
}

} // namespace

RectTransform& ScrollRect::ViewRect() const {
    const Ref<RectTransform> viewport = _viewport.Lock();
    return viewport ? *viewport : rectTransform();
}

ScrollRect::Box ScrollRect::ViewBounds() const {
    const Rect rect = ViewRect().GetRect();
    return {rect.Min(), rect.Max()};
}

/// The content's corners in the viewport's space, widened to the viewport where it is smaller.
ScrollRect::Box ScrollRect::ContentBounds() const {
    const Ref<RectTransform> content = _content.Lock();
    // Without content the viewport's own box stands in, which leaves no gap to correct and no room
    // to scroll.
    if (!content) {
        return ViewBounds();
    }
    const RectTransform& view = ViewRect();
    // Starting from the opposite extremes lets the first corner replace both bounds. All corners
    // are taken because a rotated content can have its extremes at any of them.
    Vector2 low = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 high = {-low.x, -low.y};
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector3 local = view.InverseTransformPoint(corner);
        low = Vector2::Min(low, {local.x, local.y});
        high = Vector2::Max(high, {local.x, local.y});
    }
    const Box viewBounds = ViewBounds();
    Box box{low, high};
    for (int axis = 0; axis < 2; ++axis) {
        // The missing size is shared out by the content's pivot, so small content rests at its
        // pivot's side. In a view 100 high, content 40 high with a pivot of 1 lacks 60: its min
        // drops by 60 and its max stays, which holds it at the top.
        const float excess = AxisOf(viewBounds.Size(), axis) - AxisOf(box.Size(), axis);
        if (excess > 0) {
            const float pivot = AxisOf(content->Pivot(), axis);
            AxisOf(box.min, axis) -= excess * pivot;
            AxisOf(box.max, axis) += excess * (1 - pivot);
        }
    }
    return box;
}

// Answers the correction to add to a move of `delta` so that the content leaves no gap in the
// viewport. It is zero for an axis that is switched off and for unrestricted movement. The content
// itself is not moved.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) {
        return offset;
    }
    const Box view = ViewBounds();
    const Box content = ContentBounds();
    const bool moves[] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis]) {
            continue;
        }
        const float low = AxisOf(content.min, axis) + AxisOf(delta, axis);
        const float high = AxisOf(content.max, axis) + AxisOf(delta, axis);
        // ContentBounds is at least as large as the viewport, so at most one side of an axis can
        // show a gap. With a view from 0 to 100 and content from -50 to 250, a delta of 70 puts
        // the left edge at 20, and the offset is -20.
        if (axis == 0 ? low > view.min.x : high < view.max.y) {
            AxisOf(offset, axis) = axis == 0 ? view.min.x - low : view.max.y - high;
        } else if (axis == 0 ? high < view.max.x : low > view.min.y) {
            AxisOf(offset, axis) = axis == 0 ? view.max.x - high : view.min.y - low;
        }
    }
    return offset;
}

// The point is taken in the viewport's space, which stays put while the content moves, so two
// cursors of one drag can be subtracted. On false the callers skip their step.
bool ScrollRect::LocalCursor(const PointerEventData& eventData, Vector2& local) const {
    const Ref<Canvas> canvas = GetComponentInParent<Canvas>();
    const Ref<Camera> camera = canvas ? canvas->EventCamera() : nullptr;
    return ViewRect().ScreenPointToLocal(eventData.position, camera.Get(), local);
}

// Keeps the current value on an axis that is switched off, so callers may compute both axes
// freely.
void ScrollRect::SetContentPosition(Vector2 position) {
    const Ref<RectTransform> content = _content.Lock();
    if (!content) {
        return;
    }
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal) {
        position.x = current.x;
    }
    if (!_vertical) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
    }
}

Vector2 ScrollRect::NormalizedPosition() const {
    const Box view = ViewBounds();
    const Box content = ContentBounds();
    Vector2 position;
    for (int axis = 0; axis < 2; ++axis) {
        const float room = AxisOf(content.Size(), axis) - AxisOf(view.Size(), axis);
        if (room <= 0) {
            // With no room to scroll there is nothing to divide by, so the answer is one end or
            // the other.
            AxisOf(position, axis) = AxisOf(view.min, axis) > AxisOf(content.min, axis) ? 1.0f : 0.0f;
        } else {
            // With a view from 0 to 100 and content from -50 to 250 the room is 200, and the
            // position is 50 / 200 = 0.25.
            AxisOf(position, axis) = (AxisOf(view.min, axis) - AxisOf(content.min, axis)) / room;
        }
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedAxis(0, position);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedAxis(1, position);
}

// The inverse of NormalizedPosition: 0.25 of a room of 200 wants the content's min 50 below the
// view's. The value is not limited to 0..1. It writes the position directly, so it also moves an
// axis that is switched off for dragging, and it stops the glide on both axes.
void ScrollRect::SetNormalizedAxis(int axis, float value) {
    const Ref<RectTransform> content = _content.Lock();
    if (!content) {
        return;
    }
    const Box view = ViewBounds();
    const Box box = ContentBounds();
    const float room = AxisOf(box.Size(), axis) - AxisOf(view.Size(), axis);
    const float wantedMin = AxisOf(view.min, axis) - value * room;
    Vector2 position = content->AnchoredPosition();
    AxisOf(position, axis) += wantedMin - AxisOf(box.min, axis);
    content->SetAnchoredPosition(position);
    _velocity = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        // Stops a glide as soon as it is pressed, even if no drag follows.
        _velocity = {};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    const Ref<RectTransform> content = _content.Lock();
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content) {
        return;
    }
    // Both starting points are stored only once the cursor is known. OnDrag relies on them
    // whenever _isDragging is set.
    if (!LocalCursor(eventData, _pointerStart)) {
        return;
    }
    _contentStart = content->AnchoredPosition();
    _isDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const Ref<RectTransform> content = _content.Lock();
    if (!_isDragging || eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content) {
        return;
    }
    Vector2 cursor;
    if (!LocalCursor(eventData, cursor)) {
        return;
    }
    // Measured from the start of the drag and not from the last event, so errors do not add up and
    // the content comes back to the pointer after being held at an edge.
    Vector2 position = _contentStart + (cursor - _pointerStart);
    // CalculateOffset measures the content where it is now, so it is given the move from the
    // current position and not from the drag's start.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position = position + offset;
    if (_movementType == MovementType::Elastic) {
        const Box view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            if (AxisOf(offset, axis) != 0) {
                // The offset has just brought the content back to the edge; taking off the
                // softened offset lets it out again by less. Dragged 100 past the edge of a view
                // of 100, it shows about 35.
                AxisOf(position, axis) -= RubberDelta(AxisOf(offset, axis), AxisOf(view.Size(), axis));
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        // The velocity stays, and LateTick glides on with it.
        _isDragging = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    const Ref<RectTransform> content = _content.Lock();
    if (!IsActive() || !content) {
        return;
    }
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1;
    // A view that scrolls along one axis takes the stronger of the two wheel directions. The sign
    // of y is turned before this, so a scroll of (0, 1) moves a horizontal view by -1 times the
    // sensitivity.
    if (_vertical && !_horizontal && std::fabs(delta.x) > std::fabs(delta.y)) {
        delta.y = delta.x;
    }
    if (_horizontal && !_vertical && std::fabs(delta.y) > std::fabs(delta.x)) {
        delta.x = delta.y;
    }
    Vector2 position = content->AnchoredPosition() + delta * _scrollSensitivity;
    // Elastic content may be scrolled past its edge here; LateTick pulls it back.
    if (_movementType == MovementType::Clamped) {
        position = position + CalculateOffset(position - content->AnchoredPosition());
    }
    SetContentPosition(position);
}

void ScrollRect::LateTick() {
    const Ref<RectTransform> content = _content.Lock();
    if (!content) {
        return;
    }
    const float deltaTime = Time::UnscaledDeltaTime();
    // The drag speed below is divided by this time, so a tick without time is skipped.
    if (deltaTime <= 0) {
        return;
    }
    // With no move given, this is how far the content is past an edge already.
    const Vector2 offset = CalculateOffset({});
    if (!_isDragging && (offset != Vector2() || _velocity != Vector2())) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = AxisOf(_velocity, axis);
            if (_movementType == MovementType::Elastic && AxisOf(offset, axis) != 0) {
                // SmoothDamp keeps its speed in _velocity between ticks, so the pull back takes
                // over the glide's speed without a jolt.
                AxisOf(position, axis) =
                    Mathf::SmoothDamp(AxisOf(position, axis), AxisOf(position, axis) + AxisOf(offset, axis),
                                      speed, _elasticity, deltaTime);
                if (std::fabs(speed) < 1) {
                    speed = 0;
                }
            } else if (_inertia) {
                // The power makes the slowing independent of the frame rate: at the default rate a
                // speed of 1000 falls to 135 after one second, however many ticks that takes.
                // Below 1 it is set to zero, as the power alone would never end it.
                speed *= std::pow(_decelerationRate, deltaTime);
                if (std::fabs(speed) < 1) {
                    speed = 0;
                }
                AxisOf(position, axis) += speed * deltaTime;
            } else {
                speed = 0;
            }
        }
        if (_movementType == MovementType::Clamped) {
            position = position + CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentPosition(position);
    }
    if (_isDragging && _inertia) {
        // _previousPosition still holds the last tick's position here, so it must be updated after
        // this. The measured speed is blended in, by a fifth for a tick of 0.02 seconds, so that
        // one uneven tick does not decide the glide.
        const Vector2 measured = (content->AnchoredPosition() - _previousPosition) / deltaTime;
        _velocity = Vector2::Lerp(_velocity, measured, deltaTime * 10);
    }
    if (content->AnchoredPosition() != _previousPosition) {
        _onValueChanged->Invoke(NormalizedPosition());
        // Read again after the listeners have run, so a move made by one of them does not raise
        // another event next tick.
        _previousPosition = content->AnchoredPosition();
    }
}

void ScrollRect::OnDeactivate() {
    // A drag cut short by deactivation may get no end event, and LateTick would then hold the
    // content still as if it were dragged.
    _isDragging = false;
    _velocity = {};
}

} // namespace Engine
