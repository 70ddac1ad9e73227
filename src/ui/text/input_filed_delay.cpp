#include "ui/text/input_filed_delay.h"

namespace ZqFrame::Item {

void InputFiledDelay::OnDeselect(Engine::BaseEventData& eventData) {
    StartRoutine(DeselectLater(Engine::Ref<Engine::BaseEventData>(&eventData)));
}

Engine::Steps InputFiledDelay::DeselectLater(Engine::Ref<Engine::BaseEventData> eventData) {
    co_yield Engine::WaitSeconds(DeselectDelay);
    InputField::OnDeselect(*eventData);
}

} // namespace ZqFrame::Item
