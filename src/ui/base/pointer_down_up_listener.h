#pragma once

#include "input/event_handlers.h"
#include "runtime/delegate.h"
#include "scene/behaviour.h"
#include "scene/routine.h"

namespace ZqFrame {

/// What a down/up listener calls: its own object.
using PointerObjectAction =
    Engine::Delegate<void(Engine::Ref<Engine::SceneObject>), struct PointerObjectActionTag>;

/// Separate actions for a press, its release and a press held for the click time. A release in the frame of
/// its press reaches the up action 0.1 s later, so that the press shows for a moment.
class ZQ_CLASS PointerDownUpListener : public Engine::ScriptBehaviour,
                                       public Engine::IPointerDownHandler,
                                       public Engine::IPointerUpHandler {
public:
    static constexpr float SameFrameReleaseDelay = 0.1f;

    ZQ_TRANSIENT PointerObjectAction pointerDownAction;
    ZQ_TRANSIENT PointerObjectAction pointerUpAction;
    ZQ_TRANSIENT PointerObjectAction pointerLongAction;

    PointerDownUpListener();

    ZQ_PROPERTY float DEFAULT_CLICK_TIME() const { return _clickTime; }
    /// The frame of the last press.
    ZQ_PROPERTY int frame() const { return _frame; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void Tick() override;

private:
    Engine::Steps ReleaseLater();
    void Release();
    void Call(const PointerObjectAction& action);

    float _clickTime;
    bool _isPointerDown = false;
    float _pointerDownTimePassed = 0;
    Engine::Ref<Engine::PointerEventData> _pointerEventData;
    int _frame = -1;
    Engine::RoutineHandle _cor;
};

} // namespace ZqFrame
