#pragma once

#include "input/event_handlers.h"
#include "runtime/delegate.h"
#include "scene/behaviour.h"
#include "ui/input/press_power_condition.h"
#include "ui/input/press_time_condition.h"

namespace ZqFrame {

using PressCallback = Engine::Delegate<void(Engine::Ref<Engine::SceneObject>, bool)>;

/// Watches a held press and reports each time it becomes ready (held long enough and pressed hard enough)
/// or stops being ready; a release of a ready press reports false once.
class ZQ_CLASS PressBehaviour : public Engine::ScriptBehaviour,
                                public Engine::IPointerDownHandler,
                                public Engine::IPointerUpHandler {
public:
    /// The object's, added when missing.
    static Engine::Ref<PressBehaviour> Get(const Engine::Ref<Engine::SceneObject>& obj);
    static void Remove(const Engine::Ref<Engine::SceneObject>& obj);
    static bool CheckIsTouchPressureSupported();

    void Init(const PressCallback& callback, float pressTime, float pressPower);
    ZQ_PROPERTY bool isPressConditionReady() const { return _isPressConditionReady; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void Tick() override;

private:
    void Report(bool ready);

    bool _isPressConditionReady = false;
    bool _isInPress = false;
    Engine::Ref<PressPowerCondition> _pressPowerCondition = Engine::New<PressPowerCondition>();
    Engine::Ref<PressTimeCondition> _pressTimeCondition = Engine::New<PressTimeCondition>();
    PressCallback _callBack;
};

} // namespace ZqFrame
