/*
 * Keeps a drawn element's mesh, tint and canvas membership current. Setters only mark state: a
 * vertex change sets a flag and queues the graphic with its canvas, and RebuildIfDirty later
 * refills the mesh through OnPopulateMesh and then the mesh effects. A material change marks the
 * canvas's drawing order instead. Colour fades are stepped from one shared list in the animation
 * phase and change the tint without marking the mesh. The canvas is cached on activation and
 * dropped on deactivation, so marking reaches no canvas in between.
 */
#include "canvas/graphic.h"

#include "canvas/canvas.h"
#include "canvas/canvas_renderer.h"
#include "canvas/layout_element.h"
#include "canvas/mesh_effect.h"
#include "canvas/rect_transform.h"
#include "render/camera.h"
#include "render/texture_2d.h"
#include "runtime/lifetime.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"
#include "scene/time.h"

#include <algorithm>

namespace Engine {

/// The graphics whose colour is fading, stepped once a frame, so that the others cost nothing.
class ColorFades {
public:
    // Both handlers capture this and are not removed here, so the list has to outlive the frame
    // loop's calls.
    ColorFades() {
        FrameLoop::On(FramePhase::Animation) += [this] { Step(); };
        FrameLoop::On(FramePhase::Shutdown) += [this] { _fading.clear(); };
    }

    void Add(Graphic& graphic) {
        // A graphic listed twice would be stepped twice a frame and fade at double speed.
        if (std::ranges::none_of(_fading,
                                 [&](const Weak<Graphic>& known) { return known.Get() == &graphic; })) {
            _fading.emplace_back(&graphic);
        }
    }

private:
    void Step() {
        // The predicate does the stepping as well: one pass advances the running fades and drops
        // those that ended or whose graphic is gone.
        std::erase_if(_fading, [](const Weak<Graphic>& known) {
            const Ref<Graphic> graphic = known.Lock();
            return !graphic || !graphic->StepFade();
        });
    }

    std::vector<Weak<Graphic>> _fading;
};

const Ref<Material>& Graphic::DefaultGraphicMaterial() {
    // The Ref is allocated and not freed, so the material is not released by static destruction at
    // exit.
    static const Ref<Material>& material = *new Ref<Material>(New<Material>(Shader::Find("UI/Default")));
    return material;
}

void Graphic::SetColor(Color color) {
    if (_color == color) {
        return;
    }
    _color = color;
    SetVerticesDirty();
}

void Graphic::SetMaterial(const Ref<Material>& material) {
    _material = material;
    SetMaterialDirty();
}

Ref<Texture> Graphic::MainTexture() const {
    return Texture2D::WhiteTexture();
}

Ref<Canvas> Graphic::GetCanvas() const {
    if (const Ref<Canvas> canvas = _canvas.Lock()) {
        return canvas;
    }
    return GetComponentInParent<Canvas>(true);
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
    // The flag is set even with no canvas or while inactive; only the queueing is skipped then.
    _isMeshDirty = true;
    if (const Ref<Canvas> canvas = _canvas.Lock(); canvas && IsActive()) {
        canvas->QueueRebuild(*this);
    }
}

void Graphic::SetMaterialDirty() {
    if (const Ref<Canvas> canvas = _canvas.Lock()) {
        canvas->MarkOrderDirty();
    }
}

void Graphic::SetLayoutDirty() {
    if (!IsDestroyed() && IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    }
}

bool Graphic::RebuildIfDirty() {
    if (!_isMeshDirty) {
        return false;
    }
    // Cleared before building, so that a change marked while the mesh is being filled asks for
    // another rebuild instead of being lost.
    _isMeshDirty = false;
    ++_rebuildCount;
    _helper.Clear();
    OnPopulateMesh(_helper);
    for (const Ref<BaseMeshEffect>& effect : GetComponents<BaseMeshEffect>()) {
        if (effect->IsActive()) {
            effect->ModifyMesh(_helper);
        }
    }
    return true;
}

void Graphic::OnPopulateMesh(VertexHelper& helper) {
    const Rect rect = rectTransform().GetRect();
    const Color32 color(_color);
    // RebuildIfDirty has emptied the helper, so the corners get the indices 0 to 3 that the two
    // triangles use.
    helper.AddVert({rect.x, rect.y, 0}, color, {0, 0});
    helper.AddVert({rect.x, rect.YMax(), 0}, color, {0, 1});
    helper.AddVert({rect.XMax(), rect.YMax(), 0}, color, {1, 1});
    helper.AddVert({rect.XMax(), rect.y, 0}, color, {1, 0});
    helper.AddTriangle(0, 1, 2);
    helper.AddTriangle(2, 3, 0);
}

bool Graphic::Raycast(Vector2 screenPoint, const Ref<Camera>& eventCamera) {
    return rectTransform().Contains(screenPoint, eventCamera.Get());
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) {
        target.a = _fadeColor.a;
    }
    if (duration <= 0) {
        _fadeColor = target;
        // Ends a running fade too: if the graphic is still listed, StepFade answers false next
        // time and it is dropped.
        _fadeTime = -1;
        Canvas::MarkMoved(sceneObject());
        return;
    }
    // Starting from the present tint lets a new fade take over from a running one without a jump.
    _fadeFrom = _fadeColor;
    _fadeTo = target;
    _fadeDuration = duration;
    _fadeTime = 0;
    _fadeIgnoresTimeScale = ignoreTimeScale;
    Immortal<ColorFades>().Add(*this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(_fadeColor.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

bool Graphic::StepFade() {
    if (_fadeTime < 0) {
        return false;
    }
    _fadeTime += _fadeIgnoresTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // With a duration of 0.5 and steps of 0.2, progress goes 0.4, 0.8 and then 1, since 0.6 is
    // past the end.
    const float progress = _fadeTime >= _fadeDuration ? 1 : _fadeTime / _fadeDuration;
    _fadeColor = Color::Lerp(_fadeFrom, _fadeTo, progress);
    if (progress >= 1) {
        _fadeTime = -1;
    }
    Canvas::MarkMoved(sceneObject());
    return _fadeTime >= 0;
}

void Graphic::OnAttach() {
    UIBehaviour::OnAttach();
    sceneObject().GetOrAddComponent<CanvasRenderer>();
}

Ref<CanvasRenderer> Graphic::GetCanvasRenderer() const {
    return GetComponent<CanvasRenderer>();
}

bool Graphic::IsPending() const {
    const Canvas* canvas = _canvas.Get();
    // The order flag belongs to the whole canvas, so one change of order makes all its graphics
    // pending.
    return _isQueued || _isMoveQueued || (canvas && canvas->IsOrderDirty());
}

void Graphic::OnActivate() {
    _canvas = Canvas::Drawing(sceneObject());
    _isMeshDirty = true;
    if (const Ref<Canvas> canvas = _canvas.Lock()) {
        canvas->MarkOrderDirty();
    }
}

void Graphic::OnDeactivate() {
    if (const Ref<Canvas> canvas = _canvas.Lock()) {
        // The canvas hands out plain pointers to its graphics, so it must forget this one before
        // the link to it is cleared.
        canvas->Forget(*this);
    }
    _canvas = nullptr;
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}

void Graphic::OnCanvasHierarchyChanged() {
    if (!IsActive()) {
        return;
    }
    const Ref<Canvas> canvas = Canvas::Drawing(sceneObject());
    if (canvas.Get() != _canvas.Get()) {
        // The old canvas is left before the new one is joined, as OnActivate overwrites the link.
        OnDeactivate();
        OnActivate();
    }
}

void MaskableGraphic::SetMaskable(bool maskable) {
    _maskable = maskable;
    SetMaterialDirty();
}

} // namespace Engine
