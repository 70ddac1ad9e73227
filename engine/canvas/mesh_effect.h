#pragma once

#include "canvas/ui_behaviour.h"
#include "canvas/vertex_helper.h"
#include "math/color.h"

#include <span>

namespace Engine {

/// Changes the mesh of the graphic on its object after the graphic built it.
class ZQ_CLASS BaseMeshEffect : public UIBehaviour {
public:
    virtual void ModifyMesh(VertexHelper& helper) = 0;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void Redraw();
};

/// A copy of the mesh behind it, moved by `effectDistance` and tinted.
class ZQ_CLASS Shadow : public BaseMeshEffect {
public:
    ZQ_PROPERTY Color EffectColor() const { return _effectColor; }
    ZQ_PROPERTY void SetEffectColor(Color color);
    ZQ_PROPERTY Vector2 EffectDistance() const { return _effectDistance; }
    ZQ_PROPERTY void SetEffectDistance(Vector2 distance);
    /// Whether the copy's alpha is the graphic's times the effect's.
    ZQ_PROPERTY bool UseGraphicAlpha() const { return _useGraphicAlpha; }
    ZQ_PROPERTY void SetUseGraphicAlpha(bool use);

    void ModifyMesh(VertexHelper& helper) override;

protected:
    /// Puts a tinted copy of the mesh behind it at each offset, in order.
    void AddCopies(VertexHelper& helper, std::span<const Vector2> offsets) const;

private:
    ZQ_FIELD Color _effectColor = {0, 0, 0, 0.5f};
    ZQ_FIELD Vector2 _effectDistance = {1, -1};
    ZQ_FIELD bool _useGraphicAlpha = true;
};

} // namespace Engine
