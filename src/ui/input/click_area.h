#pragma once

#include "scene/behaviour.h"

namespace ZqFrame {

/// Widens the touchable area of its element with an invisible child that reaches a margin beyond its
/// edges; presses on the margin go up to the element's own handlers.
class ZQ_CLASS ClickArea : public Engine::ScriptBehaviour {
public:
    /// Horizontal and vertical margins, in UI units.
    int EdgeWith = 20;
    int EdgeHeight = 10;

protected:
    void OnFirstFrame() override;

private:
    void CreateNonDrawingGraphic();
};

} // namespace ZqFrame
