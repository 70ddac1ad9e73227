#pragma once

#include "ui/base/pointer_event_listener.h"

namespace ZqFrame {

/// Calls its callbacks for a click that is short and nearly still. Once the press has lasted the click
/// time, or a drag has left the tolerance, its object's button stops showing the pressed tint. A drag within
/// the tolerance and the click time counts as a click when it ends. Drags go on to its scroll view.
class ZQ_CLASS PointerClickListener : public PointerEventListener,
                                      public Engine::IPointerDownHandler,
                                      public Engine::IPointerUpHandler,
                                      public Engine::IPointerClickHandler,
                                      public Engine::IBeginDragHandler,
                                      public Engine::IDragHandler,
                                      public Engine::IEndDragHandler {
public:
    /// The pressed grey of a button while a press still counts as a click.
    static constexpr float PressedGrey = 0.78f;

    PointerClickListener();

    ZQ_PROPERTY float DEFAULT_CLICK_TIME() const { return _clickTime; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    /// Sets the pressed colour of a colour-tint button on its object to the grey. Other objects stay as they
    /// are.
    void SetBtnPressColor(float grey);

protected:
    void Tick() override;

private:
    bool StillAClick() const { return _clickTime > _pointerDownTimePassed; }

    float _clickTime;
    float _screenWidth;
    float _screenHeight;
    bool _isPointerDown = false;
    float _pointerDownTimePassed = 0;
    bool _isOutLimit = false;
    Engine::Vector2 _beginDragPointer;
    bool _isDrag = false;
};

} // namespace ZqFrame
