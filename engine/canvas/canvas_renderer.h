#pragma once

#include "math/color.h"
#include "render/material.h"
#include "scene/component.h"

#include <vector>

namespace Engine {

class Graphic;

/// What the canvas draws for the graphic on its object: its materials, which replace the graphic's own
/// while set, an alpha and a colour that tint it, and whether it changed since it was last drawn. Graphics
/// add one when they are put on an object.
class ZQ_CLASS CanvasRenderer : public Component {
public:
    /// True from a move or a change of the graphic until the canvas has brought it up to date.
    ZQ_PROPERTY bool HasMoved() const;

    ZQ_PROPERTY int MaterialCount() const { return static_cast<int>(_materials.size()); }
    ZQ_PROPERTY void SetMaterialCount(int count);
    /// None past the count, or where none was set.
    Ref<Material> GetMaterial(int index = 0) const;
    void SetMaterial(const Ref<Material>& material, int index = 0);

    ZQ_PROPERTY Color GetColor() const { return _color; }
    ZQ_PROPERTY void SetColor(Color color);
    float GetAlpha() const { return _color.a; }
    void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }
    /// A culled renderer draws nothing.
    ZQ_PROPERTY bool Cull() const { return _cull; }
    ZQ_PROPERTY void SetCull(bool cull);

private:
    void Changed(bool reorders);
    Graphic* GraphicHere() const;

    std::vector<Ref<Material>> _materials;
    Color _color = Color::White();
    bool _cull = false;
};

} // namespace Engine
