#pragma once

#include "immediate/gui.h"

namespace Engine {

/// Draws a pass's controls over the frame, in their depth order, when there is a window. Only this folder
/// uses it.
void DrawGuiControls(const std::vector<GuiControl>& controls);

} // namespace Engine
