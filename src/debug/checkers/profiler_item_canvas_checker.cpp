/*
 * Ties a toggle in the overlay to the canvas checker: the toggle's changes arrive in `openCanvas`,
 * which switches the checker on or off. The item keeps no state of the checker's own.
 */
#include "debug/checkers/profiler_item_canvas_checker.h"

#include "debug/checkers/canvas_checker.h"

namespace ZqFrame::Extensions::GameDebug {

Engine::Ref<Engine::Text> ProfilerItemCanvasChecker::getTextComponent() {
    const Engine::Ref<Engine::Toggle> toggle = tog_canvas.Lock();
    // A toggle that has gone gives no label.
    return toggle ? toggle->GetComponentInChildren<Engine::Text>(true) : nullptr;
}

void ProfilerItemCanvasChecker::openCanvas(bool b) {
    if (b) {
        CanvasChecker::enableCanvasCheck(GetComponentInParent<Engine::Canvas>());
    } else {
        CanvasChecker::disableCanvasCheck();
    }
}

void ProfilerItemCanvasChecker::OnFirstFrame() {
    BuiltinItem::OnFirstFrame();
    if (const Engine::Ref<Engine::Toggle> toggle = tog_canvas.Lock()) {
        // Listens from the first frame on, so a value set on the toggle earlier does not reach the
        // checker.
        toggle->OnValueChanged().AddListener(
            Engine::Delegate<void(bool)>(this, &ProfilerItemCanvasChecker::openCanvas));
    }
}

} // namespace ZqFrame::Extensions::GameDebug
