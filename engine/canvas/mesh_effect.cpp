/*
 * Adds shadow copies to a graphic's mesh and asks the graphic to rebuild its vertices whenever an
 * effect's settings or active state change. The rebuild on deactivation matters too: it is what
 * gets rid of the copies.
 */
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
    const Vector2 offsets[] = {_effectDistance};
    AddCopies(helper, offsets);
}

void Shadow::AddCopies(VertexHelper& helper, std::span<const Vector2> offsets) const {
    std::vector<UIVertex>& vertices = helper.Vertices();
    std::vector<int>& indices = helper.Indices();
    // Both lists are copied because the references point into the helper, which is emptied and
    // refilled below.
    const std::vector<UIVertex> original = vertices;
    const std::vector<int> originalIndices = indices;
    const int count = static_cast<int>(original.size());
    vertices.clear();
    indices.clear();
    // The copies go first, so that they draw behind.
    int base = 0;
    for (const Vector2 offset : offsets) {
        for (UIVertex vertex : original) {
            vertex.position = vertex.position + Vector3(offset.x, offset.y, 0);
            Color32 tint(_effectColor);
            if (_useGraphicAlpha) {
                // The product is worked out as int, so it can't overflow a byte: 128 * 128 / 255
                // gives 64.
                tint.a = static_cast<std::uint8_t>(tint.a * vertex.color.a / 255);
            }
            vertex.color = tint;
            vertices.push_back(vertex);
        }
        for (const int index : originalIndices) {
            indices.push_back(index + base);
        }
        // Indices must point at their own copy's vertices. With 4 vertices and two offsets, the
        // copies start at 0 and 4 and the original at 8.
        base += count;
    }
    vertices.insert(vertices.end(), original.begin(), original.end());
    for (const int index : originalIndices) {
        indices.push_back(index + base);
    }
}

} // namespace Engine
