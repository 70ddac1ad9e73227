#pragma once

#include "canvas/image.h"
#include "math/color.h"
#include "scene/behaviour.h"
#include "ui/effects/captured_values.h"
#include "ui/effects/text_color_capture.h"

namespace ZqFrame {

/// Tints every image and text of its branch, inactive ones too, with one colour, and gives back their own
/// colours when switched off or set to white. Mask images keep theirs.
class ZQ_CLASS ZqColor : public Engine::Behaviour {
public:
    /// White means no tint.
    Engine::Color textColor = Engine::Color::White();

    ZQ_PROPERTY bool enableColor() const { return _enableColor; }
    ZQ_PROPERTY void SetenableColor(bool enable);
    void setColor(Engine::Color color);
    void updateColor();

protected:
    void OnActivate() override;

private:
    bool _enableColor = false;
    CapturedValues<Engine::Image, Engine::Color> dicImageOriginColor;
    TextColorCapture _texts;
};

} // namespace ZqFrame
