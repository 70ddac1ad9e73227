#include "canvas/mesh_effect.h"

#include "canvas/graphic.h"

namespace Engine {

void BaseMeshEffect::OnActivate() {
    Redraw();
}

void BaseMeshEffect::OnDeactivate() {
    Redraw();
}

void BaseMeshEffect::Redraw() {
    if (const Ref<Graphic> graphic = GetComponent<Graphic>()) {
        graphic->SetVerticesDirty();
    }
}

void Shadow::SetEffectColor(Color color) {
    _effectColor = color;
    Redraw();
}

void Shadow::SetEffectDistance(Vector2 distance) {
    _effectDistance = distance;
    Redraw();
}

void Shadow::SetUseGraphicAlpha(bool use) {
    _useGraphicAlpha = use;
    Redraw();
}

void Shadow::ModifyMesh(VertexHelper& helper) {
    if (!IsActive()) {
        return;
    }
    std::vector<UIVertex>& vertices = helper.Vertices();
    std::vector<int>& indices = helper.Indices();
    const int count = static_cast<int>(vertices.size());
    // The copy goes first, so that it draws behind.
    std::vector<UIVertex> copies = vertices;
    for (UIVertex& vertex : copies) {
        vertex.position = vertex.position + Vector3(_effectDistance.x, _effectDistance.y, 0);
        Color32 tint(_effectColor);
        if (_useGraphicAlpha) {
            tint.a = static_cast<std::uint8_t>(tint.a * vertex.color.a / 255);
        }
        vertex.color = tint;
    }
    std::vector<int> shifted = indices;
    for (int& index : indices) {
        index += count;
    }
    vertices.insert(vertices.begin(), copies.begin(), copies.end());
    indices.insert(indices.begin(), shifted.begin(), shifted.end());
}

} // namespace Engine
