#pragma once

#include "canvas/ui_behaviour.h"
#include "canvas/ui_event.h"
#include "input/event_handlers.h"
#include "math/shapes.h"

namespace Engine {

class ZQ_DATA ScrollRectEvent final : public UIEvent<Vector2> {
public:
    using UIEvent::_calls;
    using UIEvent::AddListener;
    using UIEvent::Invoke;
    using UIEvent::RemoveAllListeners;
    using UIEvent::RemoveListener;
};

/// Moves its content inside its viewport as the pointer drags it, then lets it glide on and slow down, and
/// pulls it back when it was dragged past an edge. Scripts may call the drag steps themselves, as lists do
/// when they pass drags on, and set the velocity.
class ZQ_CLASS ScrollRect : public UIBehaviour,
                            public IInitializePotentialDragHandler,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler,
                            public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ZQ_PROPERTY Ref<RectTransform> Content() const { return _content.Lock(); }
    ZQ_PROPERTY void SetContent(const Ref<RectTransform>& content) { _content = content; }
    /// Its own rectangle unless set.
    ZQ_PROPERTY Ref<RectTransform> Viewport() const { return _viewport.Lock(); }
    ZQ_PROPERTY void SetViewport(const Ref<RectTransform>& viewport) { _viewport = viewport; }
    ZQ_PROPERTY bool Horizontal() const { return _horizontal; }
    ZQ_PROPERTY void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    ZQ_PROPERTY bool Vertical() const { return _vertical; }
    ZQ_PROPERTY void SetVertical(bool vertical) { _vertical = vertical; }
    ZQ_PROPERTY MovementType GetMovementType() const { return _movementType; }
    ZQ_PROPERTY void SetMovementType(MovementType type) { _movementType = type; }
    /// Seconds to come back from past an edge.
    ZQ_PROPERTY float Elasticity() const { return _elasticity; }
    ZQ_PROPERTY void SetElasticity(float elasticity) { _elasticity = elasticity; }
    ZQ_PROPERTY bool Inertia() const { return _inertia; }
    ZQ_PROPERTY void SetInertia(bool inertia) { _inertia = inertia; }
    /// The share of its speed that it keeps after a second.
    ZQ_PROPERTY float DecelerationRate() const { return _decelerationRate; }
    ZQ_PROPERTY void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    ZQ_PROPERTY float ScrollSensitivity() const { return _scrollSensitivity; }
    ZQ_PROPERTY void SetScrollSensitivity(float sensitivity) { _scrollSensitivity = sensitivity; }
    /// Units a second.
    ZQ_PROPERTY Vector2 Velocity() const { return _velocity; }
    ZQ_PROPERTY void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    ZQ_PROPERTY bool IsDragging() const { return _isDragging; }

    /// 0 at the left or bottom edge, 1 at the right or top.
    ZQ_PROPERTY Vector2 NormalizedPosition() const;
    ZQ_PROPERTY void SetNormalizedPosition(Vector2 position);
    ZQ_PROPERTY float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    ZQ_PROPERTY void SetHorizontalNormalizedPosition(float position);
    ZQ_PROPERTY float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    ZQ_PROPERTY void SetVerticalNormalizedPosition(float position);
    ZQ_PROPERTY ScrollRectEvent& OnValueChanged() { return *_onValueChanged; }

    void StopMovement() { _velocity = {}; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void LateTick() override;
    void OnDeactivate() override;

private:
    struct Box {
        Vector2 min;
        Vector2 max;
        Vector2 Size() const { return max - min; }
    };

    RectTransform& ViewRect() const;
    Box ViewBounds() const;
    Box ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    bool LocalCursor(const PointerEventData& eventData, Vector2& local) const;
    void SetContentPosition(Vector2 position);
    void SetNormalizedAxis(int axis, float value);

    ZQ_FIELD Weak<RectTransform> _content;
    ZQ_FIELD Weak<RectTransform> _viewport;
    ZQ_FIELD bool _horizontal = true;
    ZQ_FIELD bool _vertical = true;
    ZQ_FIELD MovementType _movementType = MovementType::Elastic;
    ZQ_FIELD float _elasticity = 0.1f;
    ZQ_FIELD bool _inertia = true;
    ZQ_FIELD float _decelerationRate = 0.135f;
    ZQ_FIELD float _scrollSensitivity = 1;
    Vector2 _velocity;
    bool _isDragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
    ZQ_FIELD Ref<ScrollRectEvent> _onValueChanged = New<ScrollRectEvent>();
};

} // namespace Engine
