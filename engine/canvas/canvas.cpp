/*
 * Gathers the graphics below a canvas into one mesh and a list of draw runs, then draws those runs
 * with OpenGL. The Prepare phase of the frame loop calls ForceUpdateCanvases, which fits root
 * canvases to their view and then updates the active ones. An update rebuilds queued graphics; if
 * the order is dirty it goes on to CollectEntries and BuildBatches, otherwise it rewrites just the
 * vertices of moved graphics. A graphic's _depth is its index in _entries, or -1 while it is in no
 * batch, so the two must change together. Cameras reach a canvas through Gather and Draw, overlays
 * are drawn by DrawOverlays.
 */
#include "canvas/canvas.h"

#include "canvas/canvas_group.h"
#include "canvas/canvas_renderer.h"
#include "canvas/canvas_scaler.h"
#include "canvas/graphic.h"
#include "canvas/layout_element.h"
#include "canvas/mask.h"
#include "canvas/rect_transform.h"
#include "host/screen.h"
#include "host/window.h"
#include "render/camera.h"
#include "render/gpu.h"
#include "render/shader_program.h"
#include "render/sorting_layer.h"
#include "runtime/console.h"
#include "runtime/lifetime.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr int CanvasQueue = 3000;

struct Canvases {
    // Raw pointers in order of activation: OnActivate appends a canvas and OnDeactivate erases it.
    std::vector<Canvas*> active;
};

Canvases& State() {
    return Immortal<Canvases>();
}

// Rectangles that don't meet give an empty one, not a negative size: for 0 to 10 and 20 to 30 on
// one axis, low is 20 and high is raised from 10 to 20.
Rect Intersect(Rect a, Rect b) {
    const Vector2 low = Vector2::Max(a.Min(), b.Min());
    const Vector2 high = Vector2::Max(low, Vector2::Min(a.Max(), b.Max()));
    return Rect::FromMinMax(low, high);
}

// Maps pixels, with the origin at the lower left, to clip space. On a screen 1920 wide, x = 0
// gives -1, x = 960 gives 0 and x = 1920 gives 1.
Matrix4 OverlayProjection() {
    Matrix4 projection;
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    constexpr float Depth = 10000;
    projection.columns[0] = {2 / width, 0, 0, 0};
    projection.columns[1] = {0, 2 / height, 0, 0};
    projection.columns[2] = {0, 0, -1 / Depth, 0};
    projection.columns[3] = {-1, -1, 0, 1};
    return projection;
}

void DrawOverlays() {
    static std::vector<Canvas*> overlays;
    overlays.clear();
    for (Canvas* canvas : State().active) {
        // A camera canvas that has lost its camera is drawn here too; Place lays it out as an
        // overlay and Gather turns it away.
        if (canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay || !canvas->EventCamera()) {
            overlays.push_back(canvas);
        }
    }
    // Stable, and with no buffer to allocate; there are few overlays.
    for (std::size_t i = 1; i < overlays.size(); ++i) {
        // The strict comparison leaves canvases of equal order in order of activation: orders 1,
        // 0, 1 become 0, 1, 1 with the two ones unswapped.
        for (std::size_t j = i; j > 0 && overlays[j]->SortingOrder() < overlays[j - 1]->SortingOrder(); --j) {
            std::swap(overlays[j], overlays[j - 1]);
        }
    }
    for (Canvas* canvas : overlays) {
        Guarded([&] { canvas->DrawOverlay(); });
    }
}

// Initialising this constant registers both hooks, so the drawing of canvases needs no explicit
// setup call.
const bool hooked = [] {
    FrameLoop::On(FramePhase::Prepare) += [] { Canvas::ForceUpdateCanvases(); };
    Camera::OverlayDrawing() += [] { DrawOverlays(); };
    return true;
}();

} // namespace

Event<void()> Canvas::WillRenderCanvases;

void Canvas::ForceUpdateCanvases() {
    // Listeners and layouts come first, as both can still change the sizes and meshes that the
    // updates below read.
    Guarded(WillRenderCanvases);
    Guarded([] { LayoutRebuilder::RebuildMarked(); });
    // A copy, as an update may switch canvases on or off, kept so that a quiet frame allocates nothing.
    static std::vector<Canvas*> canvases;
    canvases = State().active;
    // Roots are placed in a pass of their own, so that a nested canvas standing earlier in the
    // list is still updated after its root has its size.
    for (Canvas* canvas : canvases) {
        if (canvas->IsRootCanvas()) {
            canvas->Place();
        }
    }
    for (Canvas* canvas : canvases) {
        Guarded([canvas] { canvas->Update(); });
    }
}

RenderMode Canvas::GetRenderMode() const {
    return IsRootCanvas() ? _renderMode : RootCanvas()->_renderMode;
}

const Weak<Camera>& Canvas::WorldCamera() const {
    return IsRootCanvas() ? _worldCamera : RootCanvas()->_worldCamera;
}

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    _isOrderDirty = true;
}

int Canvas::SortingOrder() const {
    if (_overrideSorting || IsRootCanvas()) {
        return _sortingOrder;
    }
    const Ref<Canvas> root = RootCanvas();
    return root ? root->SortingOrder() : _sortingOrder;
}

void Canvas::SetSortingOrder(int order) {
    _sortingOrder = order;
}

int Canvas::SortingLayerID() const {
    if (_overrideSorting || IsRootCanvas()) {
        return _sortingLayerId;
    }
    const Ref<Canvas> root = RootCanvas();
    return root ? root->SortingLayerID() : _sortingLayerId;
}

std::string Canvas::SortingLayerName() const {
    return SortingLayer::IDToName(SortingLayerID());
}

void Canvas::SetSortingLayerName(const std::string& name) {
    _sortingLayerId = SortingLayer::NameToID(name);
}

float Canvas::ScaleFactor() const {
    if (IsRootCanvas()) {
        return _scaleFactor;
    }
    return RootCanvas()->ScaleFactor();
}

void Canvas::SetScaleFactor(float factor) {
    // Place divides by this factor, so zero, negative values and NaN become 1.
    _scaleFactor = factor > 0 ? factor : 1;
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = sceneObject().ParentObject();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

Ref<Canvas> Canvas::RootCanvas() const {
    // Starting from this canvas keeps the result from being null, which lets EventCamera and
    // Gather dereference it unchecked. The loop then keeps the last canvas found, so it relies on
    // the list running from the object upwards.
    Ref<Canvas> root(const_cast<Canvas*>(this));
    for (const Ref<Canvas>& canvas : GetComponentsInParent<Canvas>(true)) {
        root = canvas;
    }
    return root;
}

Ref<Camera> Canvas::EventCamera() const {
    const Ref<Canvas> root = RootCanvas();
    if (root->_renderMode == RenderMode::ScreenSpaceOverlay) {
        return nullptr;
    }
    // Also null when the camera was never set or no longer exists, so callers must check even for
    // a camera canvas.
    return root->_worldCamera.Lock();
}

std::vector<Graphic*> Canvas::DrawnGraphics() {
    // The root is placed before the update because the size of a nested canvas can depend on it.
    if (_isOrderDirty && IsActiveAndEnabled()) {
        RootCanvas()->Place();
        Update();
    }
    std::vector<Graphic*> graphics;
    for (const Entry& entry : _entries) {
        // Forget leaves null entries behind, and a mask has a second entry that erases its
        // stencil; skipping both lists a mask's graphic once.
        if (entry.graphic && entry.stencil != Stencil::Erase) {
            graphics.push_back(entry.graphic);
        }
    }
    return graphics;
}

/// Fits a root canvas to the screen, or to its camera's view.
void Canvas::Place() {
    // The scaler runs first, since it may set the scale factor that is read below.
    if (const Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsActive()) {
        scaler->Handle(*this);
    }
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect || _renderMode == RenderMode::WorldSpace) {
        return;
    }
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    const float scale = _scaleFactor;
    const Ref<Camera> camera = _worldCamera.Lock();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0.5f, 0.5f});
    // The size is in canvas units and the scale turns it back into pixels: 1920 by 1080 at a scale
    // of 2 gives 960 by 540 units, each 2 pixels wide.
    rect->SetSizeDelta({width / scale, height / scale});
    if (_renderMode == RenderMode::ScreenSpaceOverlay || !camera) {
        rect->SetRotation({});
        rect->SetLocalScale({scale, scale, scale});
        rect->SetPosition({width / 2, height / 2, 0});
        return;
    }
    const Rect pixels = camera->PixelRect();
    rect->SetSizeDelta({pixels.width / scale, pixels.height / scale});
    // The height of the camera's view in world units at the plane's distance. An orthographic size
    // of 5 gives 10; a 60 degree field of view at distance 100 gives 2 * 100 * tan(30°), about
    // 115.5.
    const float viewHeight = camera->Orthographic()
                                 ? 2 * camera->OrthographicSize()
                                 : 2 * _planeDistance * std::tan(camera->FieldOfView() * Mathf::Deg2Rad / 2);
    // World units per canvas unit: a view 10 high over 1080 canvas units gives about 0.0093. The
    // lower bound of 1 avoids a division by zero for a viewport without height.
    const float worldScale = viewHeight / std::max(pixels.height / scale, 1.0f);
    const Transform& eye = camera->transform();
    rect->SetRotation(eye.Rotation());
    rect->SetLocalScale({worldScale, worldScale, worldScale});
    rect->SetPosition(eye.Position() + eye.Forward() * _planeDistance);
}

void Canvas::QueueRebuild(Graphic& graphic) {
    // The flag keeps a graphic from being queued twice, however often it is marked before the next
    // update.
    if (!graphic._isQueued) {
        graphic._isQueued = true;
        _rebuilds.push_back(&graphic);
    }
}

void Canvas::Forget(Graphic& graphic) {
    std::erase(_rebuilds, &graphic);
    // Entries are blanked, not removed, because the _depth of other graphics indexes this list.
    // The loop runs to the end as a mask's graphic has two entries. The dirty order then makes the
    // next update collect the list anew before the batches are built.
    for (Entry& entry : _entries) {
        if (entry.graphic == &graphic) {
            entry.graphic = nullptr;
        }
    }
    graphic._depth = -1;
    graphic._isQueued = false;
    _isOrderDirty = true;
}

void Canvas::MarkMoved(SceneObject& object) {
    for (const Ref<Component>& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.Get());
        if (!graphic || graphic->_depth < 0) {
            continue;
        }
        // With a dirty order there is nothing to note, since the coming rebuild writes all
        // vertices anyway.
        if (Canvas* canvas = graphic->_canvas.Get();
            canvas && !canvas->_isOrderDirty && !graphic->_isMoveQueued) {
            graphic->_isMoveQueued = true;
            canvas->_moved.push_back(graphic->_depth);
        }
    }
}

Ref<Canvas> Canvas::Drawing(const SceneObject& object) {
    for (const SceneObject* place = &object; place; place = place->ParentObject()) {
        for (const Ref<Component>& component : place->Components()) {
            auto* canvas = dynamic_cast<Canvas*>(component.Get());
            if (canvas && canvas->IsActiveAndEnabled()) {
                return Ref<Canvas>(canvas);
            }
        }
    }
    return nullptr;
}

void Canvas::MarkHierarchyChanged(SceneObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    for (const Ref<Graphic>& graphic : object.GetComponentsInChildren<Graphic>(true)) {
        graphic->OnCanvasHierarchyChanged();
    }
    if (const Ref<Canvas> canvas = Drawing(object)) {
        canvas->_isOrderDirty = true;
    } else if (const Ref<Canvas> inactive = object.GetComponentInParent<Canvas>(true)) {
        inactive->_isOrderDirty = true;
    }
}

void Canvas::Update() {
    // Counts by index because a rebuild may queue more graphics and so move the vector's storage.
    // The queued flag is cleared before the rebuild for the same reason: a graphic marked again
    // during it gets a new place in the queue.
    for (std::size_t i = 0; i < _rebuilds.size(); ++i) {
        Graphic* graphic = _rebuilds[i];
        graphic->_isQueued = false;
        // -1 stands for no usable place in the batch. It can't equal a mesh size, so a graphic
        // that is new to the batch leads to a full rebuild below.
        const int before =
            graphic->_depth >= 0 && !_isOrderDirty ? _entries[graphic->_depth].vertexCount : -1;
        const int indicesBefore = before >= 0 ? _entries[graphic->_depth].indexCount : -1;
        graphic->RebuildIfDirty();
        // With equal counts the graphic fits the place it already has in the mesh. If it grew from
        // 4 to 8 vertices, the vertices of all later entries would have to shift by 4, so the
        // batches are laid out again.
        if (before != static_cast<int>(graphic->MeshVertices().size()) ||
            indicesBefore != static_cast<int>(graphic->MeshIndices().size())) {
            _isOrderDirty = true;
        } else if (!_isOrderDirty) {
            _moved.push_back(graphic->_depth);
        }
    }
    _rebuilds.clear();
    if (_isOrderDirty) {
        CollectEntries();
        BuildBatches();
        _isOrderDirty = false;
    } else {
        for (const int depth : _moved) {
            WriteVertices(_entries[static_cast<std::size_t>(depth)]);
        }
    }
    for (const int depth : _moved) {
        if (Graphic* graphic = depth < static_cast<int>(_entries.size())
                                   ? _entries[static_cast<std::size_t>(depth)].graphic
                                   : nullptr) {
            graphic->_isMoveQueued = false;
        }
    }
    _moved.clear();
}

void Canvas::CollectEntries() {
    // Depths are reset before the list goes, so that a graphic the new walk doesn't reach is not
    // taken for a batched one.
    for (const Entry& entry : _entries) {
        if (entry.graphic) {
            entry.graphic->_depth = -1;
        }
    }
    _entries.clear();
    Collect(sceneObject(), 0, false, {}, 1);
}

/// Walks the tree in drawing order, stopping at canvases below this one, which draw their own.
void Canvas::Collect(SceneObject& object, int maskDepth, bool clips, Rect clip, float alpha) {
    // Drawing skips canvases that are switched off, so the walk goes on through those and stops
    // only where another active canvas takes over.
    if (&object != &sceneObject() && Drawing(object).Get() != this) {
        return;
    }
    for (const Ref<Component>& component : object.Components()) {
        if (auto* group = dynamic_cast<CanvasGroup*>(component.Get()); group && group->IsActive()) {
            // Groups multiply down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 if the inner group
            // ignores its parents. Alpha, clip and depth are passed by value, so a change reaches
            // the children but not the siblings.
            alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
        }
    }
    const Ref<RectMask2D> rectMask = object.GetComponent<RectMask2D>();
    if (rectMask && rectMask->IsActive()) {
        const Rect own = rectMask->CanvasRect(*this);
        // Nested rectangles narrow each other; the first one has nothing to intersect with.
        clip = clips ? Intersect(clip, own) : own;
        clips = true;
    }
    const Ref<Mask> mask = object.GetComponent<Mask>();
    Graphic* maskGraphic = nullptr;
    for (const Ref<Component>& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.Get());
        if (!graphic || !graphic->IsActive()) {
            continue;
        }
        if (const Ref<CanvasRenderer> renderer = object.GetComponent<CanvasRenderer>();
            renderer && renderer->Cull()) {
            // A culled graphic gets no entry, but the children of its object are still walked.
            continue;
        }
        // BuildBatches lays out the mesh by the sizes of the graphics' meshes, so they must be
        // current before it runs.
        graphic->RebuildIfDirty();
        graphic->_canvas = Weak<Canvas>(this);
        // Only the first graphic collected on the object writes the mask; later ones on it are
        // ordinary entries.
        const bool isMask = mask && mask->IsActive() && !maskGraphic;
        auto* maskable = dynamic_cast<MaskableGraphic*>(graphic);
        const bool isMasked = !maskable || maskable->Maskable();
        graphic->_depth = static_cast<int>(_entries.size());
        // A graphic that opts out of masking gets mask depth 0 and no clip rectangle, as if it
        // stood outside the masks. The offsets stay 0 until BuildBatches fills them in.
        _entries.push_back({graphic, 0, 0, 0, 0, isMasked ? maskDepth : 0,
                            isMask ? Stencil::Write : Stencil::None, clips && isMasked, clip, alpha});
        if (isMask) {
            maskGraphic = graphic;
        }
    }
    const int childDepth = maskGraphic ? maskDepth + 1 : maskDepth;
    for (const Ref<SceneObject>& child : object.Children()) {
        if (child->ActiveSelf()) {
            Collect(*child, childDepth, clips, clip, alpha);
        }
    }
    if (maskGraphic) {
        // Comes after the children, so that the stencil is lowered once they are drawn. It carries
        // their depth, because that is the value the mask left in the stencil. The graphic's
        // _depth still points to its first entry.
        _entries.push_back({maskGraphic, 0, 0, 0, 0, childDepth, Stencil::Erase, false, {}, alpha});
    }
}

void Canvas::BuildBatches() {
    int vertexCount = 0;
    int indexCount = 0;
    // The first pass assigns the ranges, so that the buffers can be sized once before anything is
    // written. For two quads of 4 vertices and 6 indices, the second starts at vertex 4 and index
    // 6.
    for (Entry& entry : _entries) {
        if (entry.stencil == Stencil::Erase) {
            // An erasing entry draws the mask's own vertices again. Its source stands earlier in
            // the list, so the range is already known; only the indices are added a second time.
            const Entry& source = _entries[static_cast<std::size_t>(entry.graphic->_depth)];
            entry.firstVertex = source.firstVertex;
            entry.vertexCount = source.vertexCount;
        } else {
            entry.firstVertex = vertexCount;
            entry.vertexCount = static_cast<int>(entry.graphic->MeshVertices().size());
            vertexCount += entry.vertexCount;
        }
        entry.firstIndex = indexCount;
        entry.indexCount = static_cast<int>(entry.graphic->MeshIndices().size());
        indexCount += entry.indexCount;
    }
    _mesh->EditVertices().resize(static_cast<std::size_t>(vertexCount));
    _mesh->EditColors().resize(static_cast<std::size_t>(vertexCount));
    _mesh->EditUv().resize(static_cast<std::size_t>(vertexCount));
    std::vector<int>& indices = _mesh->EditTriangles();
    indices.clear();
    _runs.clear();
    for (const Entry& entry : _entries) {
        if (entry.stencil != Stencil::Erase) {
            WriteVertices(entry);
        }
        for (const int index : entry.graphic->MeshIndices()) {
            // Mesh indices count from the graphic's own first vertex: index 2 of a graphic that
            // starts at vertex 4 becomes 6.
            indices.push_back(entry.firstVertex + index);
        }
        const Ref<Texture> texture = entry.graphic->MainTexture();
        const Ref<CanvasRenderer> renderer = entry.graphic->GetComponent<CanvasRenderer>();
        const Ref<Material> replaced = renderer ? renderer->GetMaterial(0) : nullptr;
        const Ref<Material> material = replaced ? replaced : entry.graphic->GetMaterial();
        // Erasing touches only the stencil. A writing entry was made from an object with a Mask,
        // so that component is there to be asked.
        const bool showsColor =
            entry.stencil != Stencil::Erase &&
            (entry.stencil != Stencil::Write || entry.graphic->GetComponent<Mask>()->ShowMaskGraphic());
        Run* last = _runs.empty() ? nullptr : &_runs.back();
        // Only direct neighbours merge, which keeps the drawing order. Stencil writes and erasures
        // stay runs of their own, since each needs its own stencil operation.
        const bool joins = last && last->texture == texture && last->material == material &&
                           last->maskDepth == entry.maskDepth && last->stencil == Stencil::None &&
                           entry.stencil == Stencil::None && last->clips == entry.clips &&
                           (!entry.clips || last->clip == entry.clip);
        if (joins) {
            last->indexCount += entry.indexCount;
        } else if (entry.indexCount > 0) {
            _runs.push_back({texture, material, entry.firstIndex, entry.indexCount, entry.maskDepth,
                             entry.stencil, showsColor, entry.clips, entry.clip});
        }
    }
    _mesh->MarkChanged();
    _mesh->SetTriangles(std::move(indices));
}

void Canvas::WriteVertices(const Entry& entry) {
    Graphic& graphic = *entry.graphic;
    // Positions are stored relative to the canvas, and Render applies the canvas's own transform.
    // Moving the whole canvas therefore needs no vertices rewritten.
    const Matrix4 toCanvas = transform().WorldToLocal() * graphic.transform().LocalToWorld();
    Color tint = graphic.CanvasRendererColor();
    if (const Ref<CanvasRenderer> renderer = graphic.GetComponent<CanvasRenderer>()) {
        tint = tint * renderer->GetColor();
    }
    const std::vector<UIVertex>& source = graphic.MeshVertices();
    std::vector<Vector3>& positions = _mesh->EditVertices();
    std::vector<Color32>& colors = _mesh->EditColors();
    std::vector<Vector2>& uv = _mesh->EditUv();
    for (int i = 0; i < entry.vertexCount; ++i) {
        const UIVertex& vertex = source[static_cast<std::size_t>(i)];
        const auto place = static_cast<std::size_t>(entry.firstVertex + i);
        positions[place] = toCanvas.MultiplyPoint(vertex.position);
        const Color color = vertex.color.ToColor() * tint;
        // The group alpha is baked into the vertices, so it needs no material of its own and
        // doesn't split a run. A vertex alpha of 1, a tint of 0.5 and a group of 0.5 store 0.25.
        colors[place] = Color32(color.WithAlpha(color.a * entry.alpha));
        uv[place] = vertex.uv0;
    }
    // Just this entry's range is marked, as Update also comes here for a single moved graphic.
    _mesh->MarkVerticesChanged(entry.firstVertex, entry.vertexCount);
}

bool Canvas::Gather(const Camera& camera, DrawOrder& order) {
    // A nested canvas is seen the way its root is: through the root's camera, on the root's layer.
    const Ref<Canvas> root = RootCanvas();
    const RenderMode mode = root->_renderMode;
    const Ref<Camera> eye = EventCamera();
    // Overlays, and camera canvases without a camera, are left to DrawOverlays.
    if (mode == RenderMode::ScreenSpaceOverlay || (!eye && mode == RenderMode::ScreenSpaceCamera)) {
        return false;
    }
    // A camera canvas shows in its own camera alone, while a world canvas goes on to the layer
    // test for whichever camera asks.
    if (mode == RenderMode::ScreenSpaceCamera && eye.Get() != &camera) {
        return false;
    }
    // The mask holds one bit per layer: layer 5 is tested against 1 << 5, which is 32.
    if (!(camera.CullingMask() & (1 << root->sceneObject().Layer()))) {
        return false;
    }
    order.queue = CanvasQueue;
    order.sortingLayerValue = SortingLayer::GetLayerValueFromID(SortingLayerID());
    order.sortingOrder = SortingOrder();
    const Vector3 offset = transform().Position() - camera.transform().Position();
    // Depth along the view direction, not the straight distance. For a root camera canvas set by
    // Place this is its plane distance.
    order.distance = Vector3::Dot(offset, camera.transform().Forward());
    return true;
}

Matrix4 Canvas::ViewProjection(const Camera* camera) const {
    return camera ? camera->ViewProjection() : OverlayProjection();
}

void Canvas::Draw(const Camera& camera) {
    Render(&camera);
}

void Canvas::DrawOverlay() {
    Render(nullptr);
}

void Canvas::Render(const Camera* camera) {
    if (_runs.empty() || !_mesh->Bind()) {
        return;
    }
    DrawRuns(ViewProjection(camera) * transform().LocalToWorld());
    // The last run may have been a mask that left the stencil test on and colour writes off. Both
    // are reset so that they don't carry over into what is drawn next.
    glBindVertexArray(0);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Canvas::DrawRuns(const Matrix4& mvp) {
    for (const Run& run : _runs) {
        ShaderProgram* program = run.material->Apply(0);
        if (!program) {
            continue;
        }
        program->Set("zq_MatrixMVP", mvp);
        program->Set("zq_ObjectToWorld", transform().LocalToWorld());
        if (run.texture) {
            program->Set("_MainTex", *run.texture);
        }
        program->Set("_UseClipRect", run.clips ? 1.0f : 0.0f);
        // Passed as two corners, not as a corner and a size: x = 10 with a width of 100 gives 10
        // and 110.
        program->Set("_ClipRect", Vector4(run.clip.x, run.clip.y, run.clip.XMax(), run.clip.YMax()));
        // An outermost mask has depth 0 but must still write, so the depth alone doesn't decide
        // this.
        if (run.maskDepth > 0 || run.stencil != Stencil::None) {
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0xFF);
            const int reference = run.stencil == Stencil::Erase ? run.maskDepth : run.maskDepth;
            glStencilFunc(GL_EQUAL, reference, 0xFF);
            // An outermost mask passes where the stencil is 0 and raises it to 1; its children
            // pass where it is 1 and leave it; the erasing run passes at 1 and lowers it to 0. A
            // nested mask does the same from 1 to 2 and back.
            const GLenum pass = run.stencil == Stencil::Write   ? GL_INCR
                                : run.stencil == Stencil::Erase ? GL_DECR
                                                                : GL_KEEP;
            glStencilOp(GL_KEEP, GL_KEEP, pass);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        const GLboolean color = run.showsColor ? GL_TRUE : GL_FALSE;
        glColorMask(color, color, color, color);
        // With a buffer bound the last argument is an offset in bytes: first index 6 with 4-byte
        // indices gives 24.
        glDrawElements(GL_TRIANGLES, run.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(run.firstIndex) * sizeof(int)));
    }
}

void Canvas::OnActivate() {
    State().active.push_back(this);
    JoinDrawing();
    _isOrderDirty = true;
    if (IsRootCanvas()) {
        Place();
    }
    // Graphics that were there before it now belong to it.
    for (const Ref<Graphic>& graphic : GetComponentsInChildren<Graphic>()) {
        graphic->OnCanvasHierarchyChanged();
    }
}

void Canvas::OnDeactivate() {
    std::erase(State().active, this);
    LeaveDrawing();
    // The list is about to be emptied, and a depth left behind would index entries that are gone.
    for (const Entry& entry : _entries) {
        if (entry.graphic) {
            entry.graphic->_depth = -1;
        }
    }
    _entries.clear();
    _runs.clear();
    // Without this the graphics would count as queued, and QueueRebuild would turn them away on
    // whichever canvas draws them next.
    for (Graphic* graphic : _rebuilds) {
        graphic->_isQueued = false;
    }
    _rebuilds.clear();
    _moved.clear();
    _isOrderDirty = true;
    // A canvas switched off below another one leaves its graphics to that one.
    if (!IsDestroyed() && sceneObject().ActiveInHierarchy()) {
        for (const Ref<Graphic>& graphic : GetComponentsInChildren<Graphic>()) {
            graphic->OnCanvasHierarchyChanged();
        }
    }
}

} // namespace Engine
