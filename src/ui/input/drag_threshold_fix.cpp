#include "ui/input/drag_threshold_fix.h"

#include "core/log/diagnostic.h"
#include "host/screen.h"
#include "input/event_system.h"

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
    const auto scaled = static_cast<float>(events->PixelDragThreshold() * width) / normalWidth;
    const int threshold = static_cast<int>(scaled);
    events->SetPixelDragThreshold(threshold);
    Diagnostic::Log("Screen width:" + std::to_string(width) + " height:" + std::to_string(height) +
                        "  pixelDragThreshold:" + std::to_string(threshold),
                    true);
}

} // namespace ZqFrame
