#pragma once

#include "runtime/event.h"
#include "ui/input/no_block_pointer_handler.h"

namespace ZqFrame {

/// Fires `clickListener` after a run of quick taps on its rectangle, without taking them from the UI.
class ZQ_CLASS NoBlockClickHandler : public NoBlockPointerHandler {
public:
    /// Taps needed.
    int clickTimes = 1;
    /// Seconds allowed between two taps of a run.
    float clickInterval = 0.8f;
    Engine::Event<void()> clickListener;
    int clickCounter = 0;
    /// Real time of the last counted tap.
    float pruvClickTime = 0;

protected:
    void OnNoBlockPointerUp() override;
};

} // namespace ZqFrame
