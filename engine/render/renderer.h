#pragma once

#include "math/shapes.h"
#include "render/drawable.h"
#include "render/material.h"
#include "scene/behaviour.h"

#include <vector>

namespace Engine {

class Mesh;
class ShaderProgram;

/// What draws a mesh with materials at its object's pose. Transparent renderers (queue 2500 and up) sort by
/// sorting layer, then order in layer, with canvases among them, then back to front.
class ZQ_CLASS Renderer : public Behaviour, public Drawable {
public:
    /// The first shared material. Reading `GetMaterial` gives this renderer a copy of its own.
    ZQ_PROPERTY Ref<Material> SharedMaterial() const;
    ZQ_PROPERTY void SetSharedMaterial(const Ref<Material>& material);
    ZQ_PROPERTY const std::vector<Ref<Material>>& SharedMaterials() const { return _materials; }
    ZQ_PROPERTY void SetSharedMaterials(std::vector<Ref<Material>> materials) {
        _materials = std::move(materials);
    }
    ZQ_PROPERTY ZQ_NAME("material") Ref<Material> GetMaterial();
    ZQ_PROPERTY ZQ_NAME("material") void SetMaterial(const Ref<Material>& material) { SetSharedMaterial(material); }
    /// Copies of its own of all shared materials.
    ZQ_PROPERTY std::vector<Ref<Material>> Materials();

    ZQ_PROPERTY int SortingLayerID() const { return _sortingLayerId; }
    ZQ_PROPERTY void SetSortingLayerID(int id) { _sortingLayerId = id; }
    ZQ_PROPERTY std::string SortingLayerName() const;
    ZQ_PROPERTY void SetSortingLayerName(const std::string& name);
    ZQ_PROPERTY int SortingOrder() const { return _sortingOrder; }
    ZQ_PROPERTY void SetSortingOrder(int order) { _sortingOrder = order; }

    /// In world space.
    ZQ_PROPERTY Bounds GetBounds() const;
    /// Whether a camera drew it in the last frame.
    ZQ_PROPERTY bool IsVisible() const { return _isVisible; }

    ZQ_NATIVE bool Gather(const Camera& camera, DrawOrder& order) override;
    ZQ_NATIVE void Draw(const Camera& camera) override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

    /// The mesh to draw, in its object's space; none draws nothing.
    virtual Mesh* MeshToDraw() { return nullptr; }
    /// The material for the mesh when the renderer has none of its own.
    virtual Material* FallbackMaterial() { return nullptr; }
    /// Lets a renderer set per-draw values, such as a sprite's texture.
    virtual void PrepareDraw(ShaderProgram& /*program*/) {}

private:
    ZQ_FIELD std::vector<Ref<Material>> _materials;
    ZQ_FIELD int _sortingLayerId = 0;
    ZQ_FIELD int _sortingOrder = 0;
    std::vector<bool> _isOwnCopy;
    bool _isVisible = false;
    int _visibleFrame = -1;
};

} // namespace Engine
