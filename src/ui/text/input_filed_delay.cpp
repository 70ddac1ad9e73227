#include "ui/text/input_filed_delay.h"

namespace ZqFrame::Item {

void InputFiledDelay::OnDeselect(Engine::BaseEventData&) {
    StartRoutine(DeselectLater());
}

Engine::Steps InputFiledDelay::DeselectLater() {
    co_yield Engine::WaitSeconds(DeselectDelay);
    // The event's own data lives only as long as the call that delivered it.
    Engine::BaseEventData data;
    InputField::OnDeselect(data);
}

} // namespace ZqFrame::Item
