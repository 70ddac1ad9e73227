/*
 * Builds an indexed triangle list, and converts it to and from a flat stream of three vertices a
 * triangle. Triangles refer to vertices by position in the list, so vertices go in before the
 * triangles that use them.
 */
#include "canvas/vertex_helper.h"

#include "runtime/errors.h"

namespace Engine {

void VertexHelper::Clear() {
    _vertices.clear();
    _indices.clear();
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0) {
    _vertices.push_back({position, color, uv0});
}

void VertexHelper::AddTriangle(int first, int second, int third) {
    const int count = CurrentVertCount();
    // All three are checked before any is stored, so a throw leaves the indices unchanged.
    for (const int index : {first, second, third}) {
        if (index < 0 || index >= count) {
            throw RangeError("A triangle refers to vertex " + std::to_string(index) + " of " +
                             std::to_string(count) + ".");
        }
    }
    _indices.insert(_indices.end(), {first, second, third});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    // Taken before the vertices go in: after 4 vertices it is 4, and the triangles are 4, 5, 6 and
    // 6, 7, 4.
    const int first = CurrentVertCount();
    _vertices.insert(_vertices.end(), quad.begin(), quad.end());
    _indices.insert(_indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

UIVertex VertexHelper::GetVertex(int index) const {
    // A negative index becomes a huge unsigned one, so `at` throws for it too.
    return _vertices.at(static_cast<std::size_t>(index));
}

void VertexHelper::SetVertex(int index, const UIVertex& vertex) {
    _vertices.at(static_cast<std::size_t>(index)) = vertex;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    // Shared corners are copied: a quad of 4 vertices and 6 indices gives 6 vertices.
    for (const int index : _indices) {
        stream.push_back(_vertices[static_cast<std::size_t>(index)]);
    }
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    Clear();
    _vertices = stream;
    for (int i = 0; i < static_cast<int>(stream.size()); ++i) {
        _indices.push_back(i);
    }
}

} // namespace Engine
