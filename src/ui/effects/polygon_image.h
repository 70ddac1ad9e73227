#pragma once

#include "canvas/mesh_effect.h"

namespace MorvComm {

/// Draws only the shape of a simple image's sprite, as `UIPolygonImage` does, quietly but for its errors.
class ZQ_CLASS PolygonImage : public Engine::BaseMeshEffect {
public:
    void ModifyMesh(Engine::VertexHelper& helper) override;
};
} // namespace MorvComm
