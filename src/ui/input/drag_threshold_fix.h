#pragma once

#include "scene/behaviour.h"

namespace ZqFrame {

/// Scales the event system's drag threshold on its object with the screen's width.
class ZQ_CLASS DragThresholdFix : public Engine::ScriptBehaviour {
public:
    /// The width at which the threshold stays as it is.
    float normalWidth = 720;

protected:
    void OnFirstFrame() override;
};

} // namespace ZqFrame
