/*
 * Combines a time condition and a pressure condition into one ready state for a held press.
 * OnPointerDown starts the timer, Tick compares both conditions with the last reported state, and
 * OnPointerUp resets the timer. Changes go through Report, which stores the state before it calls
 * back.
 */
#include "ui/input/press_behaviour.h"

#include "host/system_info.h"
#include "input/input.h"
#include "scene/engine_object.h"
#include "scene/scene_object.h"
#include "scene/time.h"

namespace ZqFrame {

void PressTimeCondition::StartPress() {
    _startTime = Engine::Time::RealtimeSinceStartup();
}

bool PressTimeCondition::CheckIsConditionReady() const {
    return CheckIsStartPress() && _needPressTime <= Engine::Time::RealtimeSinceStartup() - _startTime;
}

bool PressPowerCondition::CheckIsConditionReady() const {
    // Without a touch, as with a mouse, the pressure is 0.001: a needed power of 0 passes, while
    // 0.5 does not.
    const float pressure =
        Engine::Input::TouchCount() > 0 ? Engine::Input::GetTouch(0).pressure : NoTouchPressure;
    return pressure >= _needPressPower;
}

Engine::Ref<PressBehaviour> PressBehaviour::Get(const Engine::Ref<Engine::SceneObject>& obj) {
    return obj ? obj->GetOrAddComponent<PressBehaviour>() : nullptr;
}

void PressBehaviour::Remove(const Engine::Ref<Engine::SceneObject>& obj) {
    if (obj) {
        Engine::Destroy(obj->GetComponent<PressBehaviour>());
    }
}

bool PressBehaviour::CheckIsTouchPressureSupported() {
    return Engine::SystemInfo::TouchPressureSupported();
}

void PressBehaviour::Init(const PressCallback& callback, float pressTime, float pressPower) {
    _callBack = callback;
    _pressTimeCondition->Init(pressTime);
    // A press already held when Init runs loses its start time, so it cannot become ready until
    // the next pointer down.
    _pressTimeCondition->ResetPress();
    _pressPowerCondition->Init(pressPower);
}

void PressBehaviour::OnPointerDown(Engine::PointerEventData&) {
    _isInPress = true;
    // A second pointer down during a press keeps the first start time.
    if (!_pressTimeCondition->CheckIsStartPress()) {
        _pressTimeCondition->StartPress();
    }
}

void PressBehaviour::Tick() {
    if (!_isInPress) {
        return;
    }
    const bool timeReady = _pressTimeCondition->CheckIsConditionReady();
    const bool powerReady = _pressPowerCondition->CheckIsConditionReady();
    const bool ready = timeReady && powerReady;
    if (ready != _isPressConditionReady) {
        Report(ready);
    }
}

void PressBehaviour::OnPointerUp(Engine::PointerEventData&) {
    _isInPress = false;
    _pressTimeCondition->ResetPress();
    // A press let go before it was ready reports nothing.
    if (_isPressConditionReady) {
        Report(false);
    }
}

void PressBehaviour::Report(bool ready) {
    _isPressConditionReady = ready;
    if (_callBack) {
        // The callback may remove this component, so it is held until the call ends.
        const Engine::Ref<PressBehaviour> keepAlive(this);
        _callBack(Engine::Ref<Engine::SceneObject>(&sceneObject()), ready);
    }
}

} // namespace ZqFrame
