/*
 * Turns a sprite into a mesh for the renderer to draw. The setters store a value and mark the mesh
 * stale; `MeshToDraw` then pays for one `Rebuild` however many setters ran, and `PrepareDraw`
 * hands the shader the sprite's texture.
 */
#include "render/sprite_renderer.h"

#include "render/shader_program.h"

namespace Engine {

void SpriteRenderer::SetSprite(const Ref<Sprite>& sprite) {
    _sprite = sprite;
    _isStale = true;
}

void SpriteRenderer::SetColor(Color color) {
    _color = color;
    _isStale = true;
}

void SpriteRenderer::SetFlipX(bool flip) {
    _flipX = flip;
    _isStale = true;
}

void SpriteRenderer::SetFlipY(bool flip) {
    _flipY = flip;
    _isStale = true;
}

Mesh* SpriteRenderer::MeshToDraw() {
    if (!_sprite) {
        return nullptr;
    }
    if (_isStale) {
        Rebuild();
    }
    return _mesh.Get();
}

void SpriteRenderer::Rebuild() {
    _isStale = false;
    if (!_mesh) {
        _mesh = New<Mesh>();
    }
    // At 100 pixels per unit this is 0.01, so a point at x 50 lands at 0.5, or at -0.5 when
    // flipped: the mirror runs through the sprite's own origin.
    const float unit = 1 / _sprite->PixelsPerUnit();
    const float sideX = _flipX ? -unit : unit;
    const float sideY = _flipY ? -unit : unit;
    std::vector<Vector3> vertices;
    for (const Vector2 point : _sprite->Vertices()) {
        vertices.emplace_back(point.x * sideX, point.y * sideY, 0);
    }
    // Emptied first, so that no old triangle points past the end of a shorter vertex list.
    _mesh->SetTriangles({});
    _mesh->SetVertices(std::move(vertices));
    _mesh->SetUv(_sprite->Uv());
    _mesh->SetColors32(std::vector<Color32>(_sprite->Vertices().size(), Color32(_color)));
    std::vector<int> triangles = _sprite->Triangles();
    // Both flips together are a half turn, which keeps the winding; one alone makes (0, 1, 2) into
    // (0, 2, 1).
    if (_flipX != _flipY) {
        // A mirror turns the faces away; turning each triangle back keeps them facing the camera.
        for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
            std::swap(triangles[first + 1], triangles[first + 2]);
        }
    }
    _mesh->SetTriangles(std::move(triangles));
}

Material* SpriteRenderer::FallbackMaterial() {
    static const Ref<Material>& material = *new Ref<Material>(New<Material>(Shader::Find("Sprites/Default")));
    return material.Get();
}

void SpriteRenderer::PrepareDraw(ShaderProgram& program) {
    if (_sprite) {
        program.Set("_MainTex", *_sprite->GetTexture());
    }
}

} // namespace Engine
