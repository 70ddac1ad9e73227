#pragma once

#include "canvas/canvas.h"
#include "scene/behaviour.h"

namespace ZqFrame {

/// For a canvas drawn by a perspective camera: an element pushed back behind the canvas plane by its depth
/// is enlarged and moved outwards just enough to keep the size and place that it would have on the plane.
/// It re-parents its parent twice a frame, so it suits few elements.
class ZQ_CLASS UIProjectFixer : public Engine::ScriptBehaviour {
public:
    /// The first canvas at or above its parent, found once.
    ZQ_PROPERTY Engine::Ref<Engine::Canvas> rootCanvas();

protected:
    void OnFirstFrame() override;
    void LateTick() override;

private:
    void Fix();

    Engine::Weak<Engine::Canvas> _rootCanvas;
};

} // namespace ZqFrame
