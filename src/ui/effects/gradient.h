#pragma once

#include "canvas/mesh_effect.h"
#include "math/color.h"

namespace ZqPlugins {

/// Colours a text or an image from `bottomColor` at its lowest vertex to `topColor` at its highest.
class ZQ_CLASS Gradient : public Engine::BaseMeshEffect {
public:
    Engine::Color32 topColor = {255, 255, 255, 255};
    Engine::Color32 bottomColor = {0, 0, 0, 255};

    ZQ_PROPERTY Engine::Color32 TopColor() const { return topColor; }
    ZQ_PROPERTY void SetTopColor(Engine::Color32 color);
    ZQ_PROPERTY Engine::Color32 BottomColor() const { return bottomColor; }
    ZQ_PROPERTY void SetBottomColor(Engine::Color32 color);

    void ModifyMesh(Engine::VertexHelper& helper) override;
};

} // namespace ZqPlugins
