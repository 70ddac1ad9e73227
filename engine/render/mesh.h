#pragma once

#include "bundle/asset.h"
#include "math/color.h"
#include "math/shapes.h"

#include <vector>

namespace Engine {

/// Triangles with per-vertex positions and, optionally, normals, colours and texture points. A mesh read
/// from an ".obj" file is an asset; changes reach the GPU at the next draw.
class ZQ_CLASS Mesh : public Asset {
public:
    /// The largest number of vertices in a mesh, read or built.
    static constexpr int MaximumVertices = 1 << 22;

    Mesh() = default;
    ~Mesh() override;

    /// A 1 by 1 square in the XY plane around the origin, facing -Z, and a 1 by 1 by 1 cube. Shared.
    ZQ_PROPERTY static const Ref<Mesh>& Quad();
    ZQ_PROPERTY static const Ref<Mesh>& Cube();

    /// Reads a Wavefront OBJ file; throws `FormatError` naming it for one that is damaged or too large.
    ZQ_NATIVE static Ref<Mesh> FromObj(const std::string& text, const std::string& name);

    ZQ_PROPERTY const std::vector<Vector3>& Vertices() const { return _vertices; }
    ZQ_PROPERTY void SetVertices(std::vector<Vector3> vertices);
    ZQ_PROPERTY const std::vector<Vector3>& Normals() const { return _normals; }
    ZQ_PROPERTY void SetNormals(std::vector<Vector3> normals);
    ZQ_PROPERTY const std::vector<Color32>& Colors32() const { return _colors; }
    ZQ_PROPERTY void SetColors32(std::vector<Color32> colors);
    ZQ_PROPERTY const std::vector<Vector2>& Uv() const { return _uv; }
    ZQ_PROPERTY void SetUv(std::vector<Vector2> uv);
    ZQ_PROPERTY const std::vector<int>& Triangles() const { return _triangles; }
    /// Throws for an index past the vertices.
    ZQ_PROPERTY void SetTriangles(std::vector<int> triangles);
    ZQ_PROPERTY int VertexCount() const { return static_cast<int>(_vertices.size()); }

    /// Named shapes that a skinned mesh renderer blends in by weight: each moves every vertex by its own
    /// offset at full weight (100).
    ZQ_PROPERTY int BlendShapeCount() const { return static_cast<int>(_blendShapes.size()); }
    /// Throws unless there is an offset for each vertex.
    void AddBlendShapeFrame(const std::string& shapeName, std::vector<Vector3> deltaVertices);
    /// Throws for an index out of range.
    std::string GetBlendShapeName(int shapeIndex) const;
    /// -1 when there is none of that name.
    int GetBlendShapeIndex(const std::string& blendShapeName) const;
    ZQ_NATIVE const std::vector<Vector3>& BlendShapeDeltas(int shapeIndex) const;
    void ClearBlendShapes() { _blendShapes.clear(); }

    ZQ_PROPERTY const Bounds& GetBounds() const { return _bounds; }
    ZQ_PROPERTY void SetBounds(Bounds bounds) { _bounds = bounds; }
    void RecalculateBounds();
    /// Smooth normals from the triangles.
    void RecalculateNormals();
    void Clear();

    /// For meshes rebuilt often: the next upload sends only these vertices, which must keep their count.
    ZQ_NATIVE void MarkVerticesChanged(int first, int count);
    /// Direct access for builders, who then call `MarkVerticesChanged` or `MarkChanged`.
    ZQ_NATIVE std::vector<Vector3>& EditVertices() { return _vertices; }
    ZQ_NATIVE std::vector<Color32>& EditColors() { return _colors; }
    ZQ_NATIVE std::vector<Vector2>& EditUv() { return _uv; }
    ZQ_NATIVE std::vector<int>& EditTriangles() { return _triangles; }
    ZQ_NATIVE void MarkChanged();

    /// Binds the vertex array, uploading what changed. 0 without a context.
    ZQ_NATIVE unsigned Bind();

    ZQ_NATIVE std::size_t RuntimeMemorySize() const override;

private:
    struct GpuVertex {
        Vector3 position;
        Vector3 normal;
        Color32 color;
        Vector2 uv;
    };

    struct BlendShape {
        std::string name;
        std::vector<Vector3> deltas;
    };

    void Upload(int first, int count);
    const BlendShape& BlendShapeAt(int shapeIndex) const;

    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Color32> _colors;
    std::vector<Vector2> _uv;
    std::vector<int> _triangles;
    std::vector<BlendShape> _blendShapes;
    Bounds _bounds;

    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    int _uploadedVertices = -1;
    bool _areIndicesStale = true;
    bool _isWhollyStale = true;
    int _staleFirst = 0;
    int _staleEnd = 0;
    std::vector<GpuVertex> _staging;
};

} // namespace Engine
