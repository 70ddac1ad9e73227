#pragma once

#include "canvas/graphic.h"
#include "canvas/vertex_helper.h"

namespace ZqFrame {

/// A graphic that draws nothing and never asks to be redrawn, but still takes hits.
class ZQ_CLASS NonDrawingGraphic : public Engine::Graphic {
public:
    void SetMaterialDirty() override {}
    void SetVerticesDirty() override {}

protected:
    void OnPopulateMesh(Engine::VertexHelper& helper) override { helper.Clear(); }
};

} // namespace ZqFrame
