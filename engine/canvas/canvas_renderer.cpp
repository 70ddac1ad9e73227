/*
 * Holds the materials, tint and cull flag that the canvas reads when it batches the graphic on the
 * same object. Setters store the value and then tell that graphic or its canvas through Changed,
 * which does nothing if the object has no graphic.
 */
#include "canvas/canvas_renderer.h"

#include "canvas/canvas.h"
#include "canvas/graphic.h"
#include "scene/scene_object.h"

namespace Engine {

constexpr int LargestMaterialCount = 64;

Graphic* CanvasRenderer::GraphicHere() const {
    for (const Ref<Component>& component : sceneObject().Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.Get())) {
            return graphic;
        }
    }
    return nullptr;
}

bool CanvasRenderer::HasMoved() const {
    const Graphic* graphic = GraphicHere();
    return graphic && graphic->IsPending();
}

void CanvasRenderer::SetMaterialCount(int count) {
    _materials.resize(static_cast<std::size_t>(std::clamp(count, 0, LargestMaterialCount)));
    Changed(true);
}

Ref<Material> CanvasRenderer::GetMaterial(int index) const {
    return index >= 0 && index < MaterialCount() ? _materials[static_cast<std::size_t>(index)] : nullptr;
}

void CanvasRenderer::SetMaterial(const Ref<Material>& material, int index) {
    if (index < 0 || index >= LargestMaterialCount) {
        return;
    }
    if (index >= MaterialCount()) {
        // Slots skipped over stay null: setting index 2 on an empty list gives three slots, the
        // first two without a material.
        _materials.resize(static_cast<std::size_t>(index) + 1);
    }
    _materials[static_cast<std::size_t>(index)] = material;
    Changed(true);
}

void CanvasRenderer::SetColor(Color color) {
    _color = color;
    Changed(false);
}

void CanvasRenderer::SetCull(bool cull) {
    _cull = cull;
    Changed(true);
}

void CanvasRenderer::Changed(bool reorders) {
    Graphic* graphic = GraphicHere();
    if (!graphic) {
        return;
    }
    // Materials and culling affect how entries are batched, so the graphic is marked dirty. A
    // colour lives in the vertices, and rewriting those is enough.
    if (reorders) {
        graphic->SetMaterialDirty();
    } else {
        Canvas::MarkMoved(sceneObject());
    }
}

} // namespace Engine
