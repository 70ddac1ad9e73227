#pragma once

#include "canvas/ui_behaviour.h"
#include "canvas/vertex_helper.h"
#include "math/color.h"
#include "math/shapes.h"
#include "render/material.h"

namespace Engine {

class Camera;
class Canvas;
class CanvasRenderer;

/// Something drawn on a canvas: it builds a mesh in its rectangle, which the canvas batches with its
/// neighbours'. The mesh is rebuilt only when marked dirty; subclasses override the mesh, dirty and raycast
/// steps.
class ZQ_CLASS Graphic : public UIBehaviour {
public:
    /// The "UI/Default" material that graphics without one of their own share.
    ZQ_PROPERTY static const Ref<Material>& DefaultGraphicMaterial();

    ZQ_PROPERTY Color GetColor() const { return _color; }
    ZQ_PROPERTY virtual void SetColor(Color color);
    ZQ_PROPERTY bool RaycastTarget() const { return _raycastTarget; }
    ZQ_PROPERTY void SetRaycastTarget(bool target) { _raycastTarget = target; }
    ZQ_PROPERTY Ref<Material> GetMaterial() const { return _material ? _material : DefaultGraphicMaterial(); }
    ZQ_PROPERTY void SetMaterial(const Ref<Material>& material);
    ZQ_PROPERTY virtual Ref<Texture> MainTexture() const;
    /// The nearest canvas above it, found even while it is inactive.
    ZQ_PROPERTY Ref<Canvas> GetCanvas() const;
    /// Its place among the graphics of its canvas in drawing order; -1 before it was drawn.
    ZQ_PROPERTY int Depth() const { return _depth; }

    virtual void SetAllDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    virtual void SetLayoutDirty();

    /// Whether the point hits it. Subclasses may refine the test of its rectangle.
    virtual bool Raycast(Vector2 screenPoint, const Ref<Camera>& eventCamera);

    /// Fades the colour, or only its alpha, towards the target over a time.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    /// The colour that the fade has reached, which the mesh is tinted with.
    ZQ_PROPERTY Color CanvasRendererColor() const { return _fadeColor; }

    /// Builds its mesh now when it is dirty; answers whether it did.
    ZQ_NATIVE bool RebuildIfDirty();
    ZQ_NATIVE const std::vector<UIVertex>& MeshVertices() const { return _helper.Vertices(); }
    ZQ_NATIVE const std::vector<int>& MeshIndices() const { return _helper.Indices(); }
    /// How often its mesh was built, for tests and the rebuild view.
    ZQ_PROPERTY int RebuildCount() const { return _rebuildCount; }
    /// Whether it moved or changed and its canvas has not yet caught up.
    ZQ_NATIVE bool IsPending() const;
    ZQ_PROPERTY Ref<CanvasRenderer> GetCanvasRenderer() const;

protected:
    /// Fills the mesh in its own space; by default a quad over its rectangle.
    virtual void OnPopulateMesh(VertexHelper& helper);
    void OnAttach() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnRectTransformDimensionsChange() override;
    void OnCanvasHierarchyChanged() override;

    ZQ_FIELD Color _color = Color::White();
    ZQ_FIELD Ref<Material> _material;
    ZQ_FIELD bool _raycastTarget = true;

private:
    friend class Canvas;
    friend class ColorFades;

    /// Answers false once the fade has ended.
    bool StepFade();

    VertexHelper _helper;
    Weak<Canvas> _canvas;
    Color _fadeColor = {1, 1, 1, 1};
    Color _fadeFrom;
    Color _fadeTo;
    float _fadeDuration = 0;
    float _fadeTime = -1;
    bool _fadeIgnoresTimeScale = false;
    bool _isMeshDirty = true;
    bool _isQueued = false;
    bool _isMoveQueued = false;
    int _depth = -1;
    int _rebuildCount = 0;
};

/// A graphic that masks and clipping rectangles above it act on.
class ZQ_CLASS MaskableGraphic : public Graphic {
public:
    ZQ_PROPERTY bool Maskable() const { return _maskable; }
    ZQ_PROPERTY void SetMaskable(bool maskable);

private:
    ZQ_FIELD bool _maskable = true;
};

} // namespace Engine
