#pragma once

#include "canvas/graphic.h"
#include "canvas/vertex_helper.h"

namespace ZqFrame {

/// A graphic with an empty mesh that still takes hits.
class ZQ_CLASS ZqTouchArea : public Engine::Graphic {
protected:
    void OnPopulateMesh(Engine::VertexHelper& helper) override { helper.Clear(); }
};

} // namespace ZqFrame
