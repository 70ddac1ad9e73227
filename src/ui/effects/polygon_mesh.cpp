/*
 * Swaps a quad for the sprite's own mesh by carrying each vertex's relative place in the sprite's
 * bounds over to the quad.
 */
#include "ui/effects/polygon_mesh.h"

#include "math/mathf.h"

namespace ZqFrame {

void PolygonMesh::Build(const Engine::Image& image, const Engine::Sprite& sprite,
                        Engine::VertexHelper& helper) {
    if (helper.CurrentVertCount() < 3) {
        return;
    }
    // Both corners must be read before Clear drops them.
    const Engine::Vector3 low = helper.GetVertex(0).position;
    const Engine::Vector3 high = helper.GetVertex(2).position;
    const Engine::Bounds bounds = sprite.GetBounds();
    const Engine::Vector3 centre = bounds.center;
    const Engine::Vector3 size = bounds.size;
    const float perUnit = sprite.PixelsPerUnit();
    const Engine::Color32 color(image.GetColor());
    const std::vector<Engine::Vector2>& points = sprite.Vertices();
    const std::vector<Engine::Vector2>& uv = sprite.Uv();
    helper.Clear();
    for (std::size_t at = 0; at < points.size(); ++at) {
        const Engine::Vector2 point = points[at] / perUnit;
        // With centre 0 and size 2, a point at 0.5 gives 0.75, which on a quad from 0 to 200 lands
        // at 150. A side without length puts its points in the middle.
        const float tx = size.x != 0 ? 0.5f + (point.x - centre.x) / size.x : 0.5f;
        const float ty = size.y != 0 ? 0.5f + (point.y - centre.y) / size.y : 0.5f;
        helper.AddVert({Engine::Mathf::Lerp(low.x, high.x, tx), Engine::Mathf::Lerp(low.y, high.y, ty), 0},
                       color, at < uv.size() ? uv[at] : Engine::Vector2());
    }
    const std::vector<int>& triangles = sprite.Triangles();
    // An incomplete triple at the end is dropped.
    for (std::size_t at = 0; at + 2 < triangles.size(); at += 3) {
        helper.AddTriangle(triangles[at], triangles[at + 1], triangles[at + 2]);
    }
}

} // namespace ZqFrame
