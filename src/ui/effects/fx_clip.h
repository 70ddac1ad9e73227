#pragma once

#include "canvas/ui_behaviour.h"
#include "math/vector.h"

namespace ZqFrame {

/// The clip rectangle of masks for effects drawn inside UI: (x min, y min, x max, y max) in the canvas
/// camera's normalised device coordinates, (-1, -1, 1, 1) being the whole view.
class FxClip {
public:
    static constexpr Engine::Vector4 WholeView = {-1, -1, 1, 1};

    /// The rectangle of the object's UI rectangle as its canvas's camera sees it; the whole view without a
    /// camera.
    static Engine::Vector4 MaskRect(const Engine::UIBehaviour& mask);
    /// Sets "_ClipRect" on the materials of every renderer below the mask, itself and inactive ones
    /// included, whose shared material's shader says it clips. While playing each renderer gets copies of
    /// its own, so that two masks do not fight over a shared material.
    static void ApplyBelow(const Engine::UIBehaviour& mask, Engine::Vector4 rect);
};

} // namespace ZqFrame
