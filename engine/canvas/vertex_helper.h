#pragma once

#include "math/color.h"
#include "math/vector.h"

#include <array>
#include <vector>

namespace Engine {

/// A vertex of a canvas graphic, in the graphic's own space.
struct ZQ_CLASS UIVertex {
    Vector3 position;
    Color32 color = {255, 255, 255, 255};
    Vector2 uv0;
};

/// Collects a graphic's vertices and triangles while its mesh is built, and lets mesh effects change them.
class ZQ_CLASS VertexHelper {
public:
    ZQ_PROPERTY int CurrentVertCount() const { return static_cast<int>(_vertices.size()); }
    ZQ_PROPERTY int CurrentIndexCount() const { return static_cast<int>(_indices.size()); }

    void Clear();
    void AddVert(Vector3 position, Color32 color, Vector2 uv0);
    void AddVert(const UIVertex& vertex) { _vertices.push_back(vertex); }
    /// Throws for an index past the vertices.
    void AddTriangle(int first, int second, int third);
    /// Four corners in order around, as two triangles.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    UIVertex GetVertex(int index) const;
    void SetVertex(int index, const UIVertex& vertex);
    /// Three vertices a triangle, in triangle order.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    /// Replaces everything with a triangle stream.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    ZQ_NATIVE std::vector<UIVertex>& Vertices() { return _vertices; }
    ZQ_NATIVE std::vector<int>& Indices() { return _indices; }
    ZQ_NATIVE const std::vector<UIVertex>& Vertices() const { return _vertices; }
    ZQ_NATIVE const std::vector<int>& Indices() const { return _indices; }

private:
    std::vector<UIVertex> _vertices;
    std::vector<int> _indices;
};

} // namespace Engine
