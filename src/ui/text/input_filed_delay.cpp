#include "ui/text/input_filed_delay.h"

namespace ZqFrame::Item {

void InputFiledDelay::OnDeselect(Engine::BaseEventData& eventData) {
    // The event system's data lives only through this call; the delayed step gets a copy.
    StartRoutine(DeselectLater(Engine::New<Engine::BaseEventData>(eventData)));
}

Engine::Steps InputFiledDelay::DeselectLater(Engine::Ref<Engine::BaseEventData> eventData) {
    co_yield Engine::WaitSeconds(DeselectDelay);
    InputField::OnDeselect(*eventData);
}

} // namespace ZqFrame::Item
