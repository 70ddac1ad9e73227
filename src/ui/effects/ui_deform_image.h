#pragma once

#include "canvas/mesh_effect.h"

namespace ZqFrame {

/// Moves each corner of a simple image's quad by its own offset, for skewed or trapezoid images.
class ZQ_CLASS UIDeformImage : public Engine::BaseMeshEffect {
public:
    Engine::Vector2 ltTrans;
    Engine::Vector2 rtTrans;
    Engine::Vector2 lbTrans;
    Engine::Vector2 rbTrans;

    void ModifyMesh(Engine::VertexHelper& helper) override;

protected:
    void OnFirstFrame() override;
};

} // namespace ZqFrame
