#pragma once

#include "canvas/toggle.h"
#include "debug/overlay/builtin_item.h"

namespace ZqFrame::Extensions::GameDebug {

/// The overlay's switch of the canvas-rebuild checker. The checker stays on when the overlay closes.
class ZQ_CLASS ProfilerItemCanvasChecker : public BuiltinItem {
public:
    Engine::Weak<Engine::Toggle> tog_canvas;

    Engine::Ref<Engine::Text> getTextComponent() override;
    /// On leaves out the overlay's own canvas.
    void openCanvas(bool b);

protected:
    void OnFirstFrame() override;
};

} // namespace ZqFrame::Extensions::GameDebug
