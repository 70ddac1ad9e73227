/*
 * Merges the meshes under this object into one new object. CombineMeshs walks the mesh filters and
 * Append adds each mesh to shared lists in world space, while the source objects are deactivated
 * one by one. The lists then move into a single mesh, drawn with a single material.
 */
#include "media/scene_components/combine_children_meshes.h"

#include "render/mesh.h"
#include "render/mesh_renderer.h"

namespace ZqPlugins {

namespace {

/// Appends a mesh, moved into world space, to the merged lists.
void Append(const Engine::Mesh& mesh, const Engine::Matrix4& toWorld, std::vector<Engine::Vector3>& vertices,
            std::vector<Engine::Vector3>& normals, std::vector<Engine::Vector2>& uv,
            std::vector<int>& triangles) {
    // Taken before the vertices are added, because the mesh's indices count from its own start:
    // after a mesh of 4 vertices, index 0 of the next becomes 4.
    const int first = static_cast<int>(vertices.size());
    for (const auto& vertex : mesh.Vertices()) {
        vertices.push_back(toWorld.MultiplyPoint(vertex));
    }
    // Missing normals are filled with zero vectors, and missing texture coordinates likewise
    // below, so that the lists stay as long as the vertex list.
    const bool hasNormals = mesh.Normals().size() == mesh.Vertices().size();
    for (std::size_t i = 0; i < mesh.Vertices().size(); ++i) {
        normals.push_back(hasNormals ? toWorld.MultiplyVector(mesh.Normals()[i]).Normalized()
                                     : Engine::Vector3{});
    }
    const bool hasUv = mesh.Uv().size() == mesh.Vertices().size();
    for (std::size_t i = 0; i < mesh.Vertices().size(); ++i) {
        uv.push_back(hasUv ? mesh.Uv()[i] : Engine::Vector2{});
    }
    for (const int index : mesh.Triangles()) {
        triangles.push_back(first + index);
    }
}

} // namespace

void CombineChildrenMeshes::CombineMeshs() {
    auto merged = Engine::New<Engine::Mesh>();
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;
    Engine::Ref<Engine::Material> material;
    for (const auto& filter : GetComponentsInChildren<Engine::MeshFilter>()) {
        if (const auto mesh = filter->GetMesh()) {
            Append(*mesh, filter->transform().LocalToWorld(), vertices, normals, uv, triangles);
        }
        // The first material found serves the whole merged mesh; those of later renderers are not
        // used.
        if (!material) {
            if (const auto renderer = filter->sceneObject().GetComponent<Engine::MeshRenderer>()) {
                material = renderer->SharedMaterial();
            }
        }
        filter->sceneObject().SetActive(false);
    }
    merged->SetVertices(std::move(vertices));
    merged->SetNormals(std::move(normals));
    merged->SetUv(std::move(uv));
    merged->SetTriangles(std::move(triangles));
    const auto object = Engine::New<Engine::SceneObject>("combineGameObj");
    object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(merged);
    object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    combineGameObj = object;
}

} // namespace ZqPlugins
