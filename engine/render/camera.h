#pragma once

#include "math/color.h"
#include "math/matrix.h"
#include "math/shapes.h"
#include "render/drawable.h"
#include "render/render_texture.h"
#include "scene/behaviour.h"

#include <vector>

namespace Engine {

enum class ZQ_ENUM CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// Draws the renderers and canvases on the layers of its culling mask, as seen from its object looking
/// along +Z, into its target texture or its viewport of the screen. Cameras draw every frame in rising depth;
/// `Render` draws one at once.
class ZQ_CLASS Camera : public Behaviour {
public:
    /// The first enabled camera tagged "MainCamera".
    ZQ_PROPERTY static Ref<Camera> Main();
    /// The enabled cameras in the order of their depth.
    ZQ_PROPERTY static std::vector<Ref<Camera>> AllCameras();
    ZQ_PROPERTY static int AllCamerasCount();

    ZQ_PROPERTY float Depth() const { return _depth; }
    ZQ_PROPERTY void SetDepth(float depth) { _depth = depth; }
    ZQ_PROPERTY int CullingMask() const { return _cullingMask; }
    ZQ_PROPERTY void SetCullingMask(int mask) { _cullingMask = mask; }
    ZQ_PROPERTY CameraClearFlags ClearFlags() const { return _clearFlags; }
    ZQ_PROPERTY void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    ZQ_PROPERTY Color BackgroundColor() const { return _backgroundColor; }
    ZQ_PROPERTY void SetBackgroundColor(Color color) { _backgroundColor = color; }

    ZQ_PROPERTY bool Orthographic() const { return _orthographic; }
    ZQ_PROPERTY void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    /// Half the height of the view, in world units.
    ZQ_PROPERTY float OrthographicSize() const { return _orthographicSize; }
    ZQ_PROPERTY void SetOrthographicSize(float size) { _orthographicSize = size; }
    /// Vertical, in degrees.
    ZQ_PROPERTY float FieldOfView() const { return _fieldOfView; }
    ZQ_PROPERTY void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    ZQ_PROPERTY float NearClipPlane() const { return _near; }
    ZQ_PROPERTY void SetNearClipPlane(float distance) { _near = distance; }
    ZQ_PROPERTY float FarClipPlane() const { return _far; }
    ZQ_PROPERTY void SetFarClipPlane(float distance) { _far = distance; }

    /// The viewport, from (0, 0) to (1, 1) of the target.
    ZQ_PROPERTY Rect GetRect() const { return _rect; }
    ZQ_PROPERTY void SetRect(Rect rect) { _rect = rect; }
    ZQ_PROPERTY Rect PixelRect() const;
    ZQ_PROPERTY int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    ZQ_PROPERTY int PixelHeight() const { return static_cast<int>(PixelRect().height); }
    ZQ_PROPERTY float Aspect() const;

    /// None draws to the screen.
    ZQ_PROPERTY const Ref<RenderTexture>& TargetTexture() const { return _targetTexture; }
    ZQ_PROPERTY void SetTargetTexture(const Ref<RenderTexture>& texture) { _targetTexture = texture; }

    ZQ_PROPERTY Matrix4 WorldToCameraMatrix() const;
    ZQ_PROPERTY Matrix4 ProjectionMatrix() const;
    /// Projection times view: from the world to clip space.
    ZQ_NATIVE Matrix4 ViewProjection() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    /// Screen points are pixels of the target from its lower left corner, with z the distance from the
    /// camera.
    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    Ray ScreenPointToRay(Vector3 position) const;
    Ray ViewportPointToRay(Vector3 position) const;

    /// Draws now, whether enabled or not.
    void Render();

    /// Draws the frame: every enabled camera in rising depth, then the overlays, into the screen.
    ZQ_NATIVE static void RenderFrame();
    /// Where overlay canvases hook in, after all cameras.
    ZQ_NATIVE static Event<void()>& OverlayDrawing();

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Clear();
    int TargetWidth() const;
    int TargetHeight() const;

    ZQ_FIELD CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    ZQ_FIELD Color _backgroundColor = {0.19f, 0.3f, 0.47f, 0};
    ZQ_FIELD int _cullingMask = -1;
    ZQ_FIELD bool _orthographic = false;
    ZQ_FIELD float _orthographicSize = 5;
    ZQ_FIELD float _fieldOfView = 60;
    ZQ_FIELD float _near = 0.3f;
    ZQ_FIELD float _far = 1000;
    ZQ_FIELD Rect _rect = {0, 0, 1, 1};
    ZQ_FIELD float _depth = 0;
    ZQ_FIELD Ref<RenderTexture> _targetTexture;
    /// Kept between frames, so that a frame like the last allocates nothing.
    std::vector<DrawItem> _drawItems;
};

} // namespace Engine
