#pragma once

#include "render/mesh.h"
#include "render/renderer.h"

namespace Engine {

/// Holds the mesh that a mesh renderer on the same object draws.
class ZQ_CLASS MeshFilter : public Component {
public:
    ZQ_PROPERTY const Ref<Mesh>& SharedMesh() const { return _mesh; }
    ZQ_PROPERTY void SetSharedMesh(const Ref<Mesh>& mesh) { _mesh = mesh; }
    /// Gives this filter a copy of its own to change.
    ZQ_PROPERTY ZQ_NAME("mesh") Ref<Mesh> GetMesh();
    ZQ_PROPERTY ZQ_NAME("mesh") void SetMesh(const Ref<Mesh>& mesh) { _mesh = mesh; }

private:
    ZQ_FIELD Ref<Mesh> _mesh;
    bool _isOwnCopy = false;
};

/// Draws its object's mesh filter with its materials, each with all its passes.
class ZQ_CLASS MeshRenderer : public Renderer {
protected:
    Mesh* MeshToDraw() override;
};

} // namespace Engine
