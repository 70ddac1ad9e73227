#pragma once

#include "ui/base/pointer_event_listener.h"

namespace ZqFrame {

/// Calls its callbacks once a press has been held for the click time, with the press's event, once a press.
class ZQ_CLASS PointerLongDownListener : public PointerEventListener,
                                         public Engine::IPointerDownHandler,
                                         public Engine::IPointerUpHandler {
public:
    PointerLongDownListener();

    ZQ_PROPERTY float DEFAULT_CLICK_TIME() const { return _clickTime; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void Tick() override;

private:
    float _clickTime;
    bool _isPointerDown = false;
    float _pointerDownTimePassed = 0;
    Engine::Ref<Engine::PointerEventData> _pointerEventData;
};

} // namespace ZqFrame
