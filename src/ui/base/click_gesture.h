#pragma once

#include "math/vector.h"
#include "scene/component.h"

namespace ZqFrame {

/// Whether a pointer that began its drag at `from` and is now at `to` has moved further than a click
/// tolerates: past `UIEventListenerMgr`'s limits, as shares of the screen's size given.
bool LeftClickLimit(Engine::Vector2 from, Engine::Vector2 to, Engine::Vector2 screenSize);

/// Sets the pressed colour of a colour-tint button on the component's object to the grey. Other buttons, and
/// a component that has been destroyed, stay as they are.
void SetPressedGrey(const Engine::Component& owner, float grey);

} // namespace ZqFrame
