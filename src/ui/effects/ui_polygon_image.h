#pragma once

#include "canvas/mesh_effect.h"

namespace ZqFrame {

/// Draws only the shape of a simple image's sprite: its tight mesh replaces the quad, stretched over the
/// image's rectangle. Each step goes to the framework log.
class ZQ_CLASS UIPolygonImage : public Engine::BaseMeshEffect {
public:
    void ModifyMesh(Engine::VertexHelper& helper) override;

protected:
    void OnFirstFrame() override;
};
} // namespace ZqFrame
