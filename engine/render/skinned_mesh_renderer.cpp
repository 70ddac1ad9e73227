/*
 * Blends shapes on the CPU into a private mesh and only reads the shared one. The setters mark the
 * private copy stale and `MeshToDraw` rebuilds it when next asked, so several weight changes
 * before a draw cost one rebuild.
 */
#include "render/skinned_mesh_renderer.h"

#include "runtime/errors.h"

#include <algorithm>

namespace Engine {

void SkinnedMeshRenderer::SetSharedMesh(const Ref<Mesh>& mesh) {
    _mesh = mesh;
    // Weights go by shape index, which need not mean the same shape in another mesh.
    _weights.clear();
    _isBlendStale = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < static_cast<int>(_weights.size()) ? _weights[static_cast<std::size_t>(index)]
                                                                   : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float value) {
    if (!_mesh || index < 0 || index >= _mesh->BlendShapeCount()) {
        throw RangeError("No blend shape " + std::to_string(index) + " to weigh.");
    }
    if (index >= static_cast<int>(_weights.size())) {
        // Grows just to the index in use; `GetBlendShapeWeight` answers 0 for shapes past the end.
        _weights.resize(static_cast<std::size_t>(index) + 1, 0.0f);
    }
    _weights[static_cast<std::size_t>(index)] = value;
    _isBlendStale = true;
}

Mesh* SkinnedMeshRenderer::MeshToDraw() {
    const auto isWeighed = [](float weight) { return weight != 0.0f; };
    // With no weight to apply, the shared mesh itself is answered, or null when none is set.
    if (!_mesh || std::ranges::none_of(_weights, isWeighed)) {
        return _mesh.Get();
    }
    if (!_blended) {
        _blended = New<Mesh>();
        _isBlendStale = true;
    }
    if (_isBlendStale) {
        std::vector<Vector3> vertices = _mesh->Vertices();
        const int shapes = std::min(_mesh->BlendShapeCount(), static_cast<int>(_weights.size()));
        for (int shape = 0; shape < shapes; ++shape) {
            // A weight of 50 gives a share of 0.5, so a delta of (0, 2, 0) moves its vertex by (0,
            // 1, 0). Weights outside 0 to 100 are not clamped.
            const float share = _weights[static_cast<std::size_t>(shape)] / 100.0f;
            const std::vector<Vector3>& deltas = _mesh->BlendShapeDeltas(shape);
            for (std::size_t i = 0; share != 0.0f && i < vertices.size() && i < deltas.size(); ++i) {
                vertices[i] += deltas[i] * share;
            }
        }
        _blended->Clear();
        _blended->SetVertices(std::move(vertices));
        // Only positions are blended; normals and the rest are copied unchanged.
        _blended->SetNormals(_mesh->Normals());
        _blended->SetColors32(_mesh->Colors32());
        _blended->SetUv(_mesh->Uv());
        _blended->SetTriangles(_mesh->Triangles());
        _isBlendStale = false;
    }
    return _blended.Get();
}

} // namespace Engine
