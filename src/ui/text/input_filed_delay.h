#pragma once

#include "canvas/input_field.h"

namespace ZqFrame::Item {

/// An input field that finishes editing half a second after it loses the selection rather than at once,
/// so that a tap on a button beside it still sees the text being edited.
class ZQ_CLASS InputFiledDelay : public Engine::InputField {
public:
    static constexpr float DeselectDelay = 0.5f;

    void OnDeselect(Engine::BaseEventData& eventData) override;

private:
    Engine::Steps DeselectLater(Engine::Ref<Engine::BaseEventData> eventData);
};

} // namespace ZqFrame::Item
