/*
 * Hands out the mesh an object draws, shared until a caller asks the filter for one to change.
 */
#include "render/mesh_renderer.h"

#include "scene/scene_object.h"

namespace Engine {

Ref<Mesh> MeshFilter::GetMesh() {
    if (_mesh && !_isOwnCopy) {
        auto copy = New<Mesh>();
        copy->SetName(_mesh->Name() + " Instance");
        copy->SetVertices(_mesh->Vertices());
        copy->SetNormals(_mesh->Normals());
        copy->SetColors32(_mesh->Colors32());
        copy->SetUv(_mesh->Uv());
        copy->SetTriangles(_mesh->Triangles());
        // The copy takes the shared mesh's place, so `MeshToDraw` finds it too.
        _mesh = copy;
        _isOwnCopy = true;
    }
    return _mesh;
}

Mesh* MeshRenderer::MeshToDraw() {
    const Ref<MeshFilter> filter = GetComponent<MeshFilter>();
    return filter && filter->SharedMesh() ? filter->SharedMesh().Get() : nullptr;
}

} // namespace Engine
