#pragma once

#include "render/mesh.h"
#include "render/renderer.h"

#include <vector>

namespace Engine {

/// Draws its own mesh with the mesh's blend shapes mixed in by weight. The blended vertices are built again
/// only after a weight has changed or another mesh was set.
class ZQ_CLASS SkinnedMeshRenderer : public Renderer {
public:
    ZQ_PROPERTY const Ref<Mesh>& SharedMesh() const { return _mesh; }
    ZQ_PROPERTY void SetSharedMesh(const Ref<Mesh>& mesh);

    /// 0 for none, 100 for the whole shape; 0 for a shape that the mesh lacks.
    float GetBlendShapeWeight(int index) const;
    /// Throws for an index that the mesh has no shape for.
    void SetBlendShapeWeight(int index, float value);

protected:
    Mesh* MeshToDraw() override;

private:
    ZQ_FIELD Ref<Mesh> _mesh;
    ZQ_FIELD std::vector<float> _weights;
    Ref<Mesh> _blended;
    bool _isBlendStale = true;
};

} // namespace Engine
