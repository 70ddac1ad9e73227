/*
 * Stores colour and opacity and passes each newly set value to the bound object; Init only resets
 * the fields.
 */
#include "actions/nodes/cc_node_rgba.h"

namespace ZqAction {

bool CCNodeRGBA::Init() {
    _displayedOpacity = _realOpacity = 255;
    _displayedColor = _realColor = CCColor3B::White();
    _cascadeColorEnabled = _cascadeOpacityEnabled = false;
    return true;
}

void CCNodeRGBA::SetColor(const CCColor3B& color) {
    _displayedColor = _realColor = color;
    NotifyTint(color.R, color.G, color.B);
}

void CCNodeRGBA::SetOpacity(std::uint8_t opacity) {
    _displayedOpacity = _realOpacity = opacity;
    // Dividing by 255.0 avoids integer division: 51 gives 0.2, not 0.
    NotifyAlpha(static_cast<float>(_realOpacity / 255.0));
}

} // namespace ZqAction
