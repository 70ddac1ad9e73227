#pragma once

#include "canvas/image.h"
#include "canvas/vertex_helper.h"

namespace ZqFrame {

/// Lays the tight mesh of a simple image's sprite over the image's quad, which the mesh effects that draw
/// only the sprite's shape share.
class PolygonMesh {
public:
    /// Replaces the quad by the sprite's vertices and triangles, stretched between the quad's lower left and
    /// upper right corners. Needs at least three vertices.
    static void Build(const Engine::Image& image, const Engine::Sprite& sprite, Engine::VertexHelper& helper);
};

} // namespace ZqFrame
