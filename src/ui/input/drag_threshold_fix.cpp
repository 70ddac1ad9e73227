/*
 * Reads the threshold once on the first frame, scales it and writes it back to the same event
 * system. A second run would scale the scaled value again.
 */
#include "ui/input/drag_threshold_fix.h"

#include "core/log/diagnostic.h"
#include "host/screen.h"
#include "input/event_system.h"
#include "runtime/numbers.h"

#include <string>

namespace ZqFrame {

void DragThresholdFix::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    const Engine::Ref<Engine::EventSystem> events = GetComponent<Engine::EventSystem>();
    if (!events) {
        return;
    }
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    // A template's width of 0 or a script's huge threshold gives the nearest whole number, not overflow.
    const auto scaled =
        static_cast<float>(Engine::WrapMultiply(events->PixelDragThreshold(), width)) / normalWidth;
    // The fraction is cut off: with `normalWidth` 720, a threshold of 10 becomes 20 at width 1440
    // and 11 at width 800 (11.1). The height goes only into the log.
    const int threshold = Engine::TruncateTo(scaled);
    events->SetPixelDragThreshold(threshold);
    Diagnostic::Log("Screen width:" + std::to_string(width) + " height:" + std::to_string(height) +
                        "  pixelDragThreshold:" + std::to_string(threshold),
                    true);
}

} // namespace ZqFrame
