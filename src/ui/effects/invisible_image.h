#pragma once

#include "canvas/graphic.h"

namespace MorvComm {

/// Draws nothing, but takes pointer hits like any graphic.
class ZQ_CLASS InvisibleImage : public Engine::MaskableGraphic {
public:
    void SetMaterialDirty() override {}
    void SetVerticesDirty() override {}

protected:
    void OnPopulateMesh(Engine::VertexHelper& helper) override { helper.Clear(); }
};

} // namespace MorvComm
