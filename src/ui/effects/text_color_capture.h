#pragma once

#include "canvas/text.h"
#include "math/color.h"
#include "ui/effects/captured_values.h"

namespace ZqFrame {

/// What the colour and grey effects change on a text, captured the first time they change it: its colour,
/// its gradient's two colours, its first shadow's colour and its outline's colour.
class TextColorCapture {
public:
    /// Gives the text, and the effects on its object, the colour.
    void Apply(Engine::Text& text, Engine::Color color);
    /// Gives back what was captured.
    void Restore(Engine::Text& text) const;

private:
    CapturedValues<Engine::Text, Engine::Color> _textColors;
    CapturedValues<Engine::Text, Engine::Color32> _gradientTopColors;
    CapturedValues<Engine::Text, Engine::Color32> _gradientBottomColors;
    CapturedValues<Engine::Text, Engine::Color> _shadowColors;
    CapturedValues<Engine::Text, Engine::Color> _outlineColors;
};

} // namespace ZqFrame
