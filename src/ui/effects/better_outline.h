#pragma once

#include "canvas/mesh_effect.h"

/// An outline of tinted copies of the mesh behind it, moved by `effectDistance` in eight directions, so
/// that it stays even around round letters.
class ZQ_CLASS BetterOutline : public Engine::Shadow {
public:
    void ModifyMesh(Engine::VertexHelper& helper) override;
};
