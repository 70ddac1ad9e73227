#pragma once

#include "math/shapes.h"
#include "render/drawable.h"
#include "render/mesh.h"
#include "scene/behaviour.h"

#include <vector>

namespace Engine {

class Camera;
class Graphic;
class Material;
class Texture;

enum class ZQ_ENUM RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// Draws the graphics below it, each batch of neighbours with one texture and material in one draw. An
/// overlay covers the screen after all cameras; a camera canvas stands `planeDistance` in front of its camera
/// and sorts among that camera's renderers; a world canvas sits in the scene. A canvas below another draws
/// its own graphics, right after its parent's unless it overrides the sorting.
///
/// Only what changed is redone: a graphic's mesh when it is dirty, its vertices in the batch when it moved,
/// and the batches when graphics came, went or changed order.
class ZQ_CLASS Canvas : public Behaviour, public Drawable {
public:
    /// Before the canvases are brought up to date, every frame and on `ForceUpdateCanvases`.
    static Event<void()> WillRenderCanvases;

    /// Rebuilds layouts, meshes and batches of every canvas now.
    static void ForceUpdateCanvases();

    /// A nested canvas is drawn the way of its root canvas, so it answers the root's mode and camera; what
    /// is set on it counts once it is a root itself.
    ZQ_PROPERTY RenderMode GetRenderMode() const;
    ZQ_PROPERTY void SetRenderMode(RenderMode mode);
    ZQ_PROPERTY const Weak<Camera>& WorldCamera() const;
    ZQ_PROPERTY void SetWorldCamera(const Weak<Camera>& camera) { _worldCamera = camera; }
    ZQ_PROPERTY float PlaneDistance() const { return _planeDistance; }
    ZQ_PROPERTY void SetPlaneDistance(float distance) { _planeDistance = distance; }
    ZQ_PROPERTY int SortingOrder() const;
    ZQ_PROPERTY void SetSortingOrder(int order);
    ZQ_PROPERTY int SortingLayerID() const;
    ZQ_PROPERTY void SetSortingLayerID(int id) { _sortingLayerId = id; }
    ZQ_PROPERTY std::string SortingLayerName() const;
    ZQ_PROPERTY void SetSortingLayerName(const std::string& name);
    ZQ_PROPERTY bool OverrideSorting() const { return _overrideSorting; }
    ZQ_PROPERTY void SetOverrideSorting(bool value) { _overrideSorting = value; }
    /// Canvas units to pixels; the scaler sets it.
    ZQ_PROPERTY float ScaleFactor() const;
    ZQ_PROPERTY void SetScaleFactor(float factor);
    ZQ_PROPERTY float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    ZQ_PROPERTY void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }
    ZQ_PROPERTY bool PixelPerfect() const { return _pixelPerfect; }
    ZQ_PROPERTY void SetPixelPerfect(bool value) { _pixelPerfect = value; }

    ZQ_PROPERTY bool IsRootCanvas() const;
    ZQ_PROPERTY Ref<Canvas> RootCanvas() const;
    /// The camera that its graphics are seen through, none for an overlay.
    ZQ_PROPERTY Ref<Camera> EventCamera() const;
    /// Draw calls in its last batching.
    ZQ_PROPERTY int DrawCallCount() const { return static_cast<int>(_runs.size()); }
    /// The graphics that it draws, in order, brought up to date first.
    ZQ_NATIVE std::vector<Graphic*> DrawnGraphics();

    ZQ_NATIVE bool Gather(const Camera& camera, DrawOrder& order) override;
    ZQ_NATIVE void Draw(const Camera& camera) override;
    /// Draws it over the screen, as an overlay.
    ZQ_NATIVE void DrawOverlay();

    /// The canvas that draws what is on the object: the nearest one on it or above it that is switched on.
    ZQ_NATIVE static Ref<Canvas> Drawing(const SceneObject& object);

    /// For rectangles and graphics: what changed below an object.
    ZQ_NATIVE static void MarkMoved(SceneObject& object);
    ZQ_NATIVE static void MarkHierarchyChanged(SceneObject& object);
    ZQ_NATIVE void MarkOrderDirty() { _isOrderDirty = true; }
    /// Whether its batches wait to be rebuilt.
    ZQ_NATIVE bool IsOrderDirty() const { return _isOrderDirty; }
    ZQ_NATIVE void QueueRebuild(Graphic& graphic);
    ZQ_NATIVE void Forget(Graphic& graphic);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    enum class Stencil { None, Write, Erase };

    struct Entry {
        Graphic* graphic;
        int firstVertex;
        int vertexCount;
        int firstIndex;
        int indexCount;
        int maskDepth;
        Stencil stencil;
        bool clips;
        Rect clip;
        float alpha;
    };

    struct Run {
        Ref<Texture> texture;
        Ref<Material> material;
        int firstIndex;
        int indexCount;
        int maskDepth;
        Stencil stencil;
        bool showsColor;
        bool clips;
        Rect clip;
    };

    void Update();
    void Place();
    void CollectEntries();
    void Collect(SceneObject& object, int maskDepth, bool clips, Rect clip, float alpha);
    void BuildBatches();
    void WriteVertices(const Entry& entry);
    Matrix4 ViewProjection(const Camera* camera) const;
    void Render(const Camera* camera);
    void DrawRuns(const Matrix4& viewProjection);

    ZQ_FIELD RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    ZQ_FIELD Weak<Camera> _worldCamera;
    ZQ_FIELD float _planeDistance = 100;
    ZQ_FIELD int _sortingOrder = 0;
    ZQ_FIELD int _sortingLayerId = 0;
    ZQ_FIELD bool _overrideSorting = false;
    ZQ_FIELD float _scaleFactor = 1;
    ZQ_FIELD float _referencePixelsPerUnit = 100;
    ZQ_FIELD bool _pixelPerfect = false;

    std::vector<Entry> _entries;
    std::vector<Run> _runs;
    std::vector<Graphic*> _rebuilds;
    std::vector<int> _moved;
    Ref<Mesh> _mesh = New<Mesh>();
    bool _isOrderDirty = true;
};

} // namespace Engine
