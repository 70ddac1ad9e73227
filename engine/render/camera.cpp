/*
 * Draws a frame from the active cameras and converts points between world, viewport and screen.
 * Cameras enter a shared list when activated and leave it when deactivated; the draw phase of the
 * frame loop calls `RenderFrame`, which renders that list in rising depth and then runs the
 * overlay handlers. In `Render` a camera binds its target, clears its viewport, gathers the
 * drawables it sees, sorts them and draws them. The projection and the screen conversions both
 * rest on `PixelRect`, so that drawing and picking agree.
 */
#include "render/camera.h"

#include "host/screen.h"
#include "host/window.h"
#include "render/drawable.h"
#include "render/gpu.h"
#include "runtime/console.h"
#include "runtime/lifetime.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr int TransparentQueue = 2500;

struct Cameras {
    std::vector<Camera*> active;
    Event<void()> overlays;
};

Cameras& State() {
    return Immortal<Cameras>();
}

std::vector<Camera*> SortedCameras() {
    std::vector<Camera*> cameras = State().active;
    std::ranges::stable_sort(cameras, {}, &Camera::Depth);
    return cameras;
}

/// The camera's pose without its scale.
Matrix4 CameraToWorld(const Camera& camera) {
    const Transform& transform = camera.transform();
    return Matrix4::TRS(transform.Position(), transform.Rotation(), Vector3::One());
}

// `focal` is one over the tangent of half the angle: 1 at 90 degrees, about 1.73 at 60. The view
// looks along -Z, so the -1 puts the distance ahead into w, and the depths `near` and `far` end at
// -1 and 1 after the division.
Matrix4 PerspectiveMatrix(float fieldOfView, float aspect, float near, float far) {
    const float focal = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    Matrix4 projection;
    projection.columns[0] = {focal / aspect, 0, 0, 0};
    projection.columns[1] = {0, focal, 0, 0};
    projection.columns[2] = {0, 0, (far + near) / (near - far), -1};
    projection.columns[3] = {0, 0, 2 * far * near / (near - far), 0};
    return projection;
}

Matrix4 OrthographicMatrix(float halfWidth, float halfHeight, float near, float far) {
    Matrix4 projection;
    projection.columns[0] = {1 / halfWidth, 0, 0, 0};
    projection.columns[1] = {0, 1 / halfHeight, 0, 0};
    projection.columns[2] = {0, 0, -2 / (far - near), 0};
    projection.columns[3] = {0, 0, -(far + near) / (far - near), 1};
    return projection;
}

/// Stable, and with no buffer to allocate; the lists are short.
template <class T, class Less>
void InsertionSort(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) {
            std::swap(items[j], items[j - 1]);
        }
    }
}

// Opaque items come first, by queue and then nearest first, so that the depth test can reject what
// they hide; their sorting layer and order are ignored. Transparent items blend over what is
// there, so they go farthest first, but layer, order and queue outrank distance: an item at
// distance 2 in layer 0 is drawn before one at distance 9 in layer 1.
bool DrawsBefore(const DrawOrder& a, const DrawOrder& b) {
    const bool aIsTransparent = a.queue >= TransparentQueue;
    const bool bIsTransparent = b.queue >= TransparentQueue;
    if (aIsTransparent != bIsTransparent) {
        return !aIsTransparent;
    }
    if (!aIsTransparent) {
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        return a.distance != b.distance ? a.distance < b.distance : a.sequence < b.sequence;
    }
    if (a.sortingLayerValue != b.sortingLayerValue) {
        return a.sortingLayerValue < b.sortingLayerValue;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder < b.sortingOrder;
    }
    if (a.queue != b.queue) {
        return a.queue < b.queue;
    }
    return a.distance != b.distance ? a.distance > b.distance : a.sequence < b.sequence;
}

// Initializing this constant hooks the frame into the loop. Without a window the frame is skipped,
// since binding the screen would throw.
const bool hooked = [] {
    FrameLoop::On(FramePhase::Draw) += [] {
        if (Window::IsOpen()) {
            Camera::RenderFrame();
        }
    };
    return true;
}();

} // namespace

Ref<Camera> Camera::Main() {
    // The list is in order of activation, not of depth, so of two tagged cameras the one activated
    // earlier wins.
    for (Camera* camera : State().active) {
        if (camera->sceneObject().Tag() == "MainCamera") {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Ref<Camera>> Camera::AllCameras() {
    std::vector<Ref<Camera>> cameras;
    for (Camera* camera : SortedCameras()) {
        cameras.emplace_back(camera);
    }
    return cameras;
}

int Camera::AllCamerasCount() {
    return static_cast<int>(State().active.size());
}

int Camera::TargetWidth() const {
    return _targetTexture ? _targetTexture->Width() : Screen::Width();
}

int Camera::TargetHeight() const {
    return _targetTexture ? _targetTexture->Height() : Screen::Height();
}

Rect Camera::PixelRect() const {
    const auto width = static_cast<float>(TargetWidth());
    const auto height = static_cast<float>(TargetHeight());
    // The edges are clamped, not the size: a rect with x 0.5 and width 1 on a target 800 wide ends
    // at 1 and gives 400 pixels, starting at 400.
    const float left = Mathf::Clamp01(_rect.x);
    const float bottom = Mathf::Clamp01(_rect.y);
    const float right = Mathf::Clamp01(_rect.XMax());
    const float top = Mathf::Clamp01(_rect.YMax());
    return {left * width, bottom * height, (right - left) * width, (top - bottom) * height};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Matrix4 Camera::WorldToCameraMatrix() const {
    // The camera looks along +Z but the projections expect the view along -Z, so the third axis is
    // negated. This needs a new `Matrix4` to start as the identity.
    Matrix4 flip;
    flip.columns[2] = {0, 0, -1, 0};
    return flip * CameraToWorld(*this).Inverse();
}

Matrix4 Camera::ProjectionMatrix() const {
    if (_orthographic) {
        return OrthographicMatrix(_orthographicSize * Aspect(), _orthographicSize, _near, _far);
    }
    return PerspectiveMatrix(_fieldOfView, Aspect(), _near, _far);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Vector4 clip = ViewProjection() * Vector4(position.x, position.y, position.z, 1);
    // In perspective, w is 0 for a point in the camera's own plane, which would divide by zero.
    // The z returned is the distance along the view, not the clip depth, and is negative behind
    // the camera.
    const float w = std::fabs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    const Vector3 local = CameraToWorld(*this).Inverse().MultiplyPoint(position);
    return {(clip.x / w + 1) / 2, (clip.y / w + 1) / 2, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    const float x = position.x * 2 - 1;
    const float y = position.y * 2 - 1;
    Vector3 local;
    if (_orthographic) {
        local = {x * _orthographicSize * Aspect(), y * _orthographicSize, position.z};
    } else {
        // The view widens with distance: at 60 degrees and z 10 its half height is about 5.77. At
        // z 0 every viewport point gives the camera's own position.
        const float halfHeight = std::tan(_fieldOfView * Mathf::Deg2Rad / 2) * position.z;
        local = {x * halfHeight * Aspect(), y * halfHeight, position.z};
    }
    return CameraToWorld(*this).MultiplyPoint(local);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    const Rect pixels = PixelRect();
    return {(position.x - pixels.x) / std::max(pixels.width, 1.0f),
            (position.y - pixels.y) / std::max(pixels.height, 1.0f), position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    const Rect pixels = PixelRect();
    return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height, position.z};
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
    // Orthographic rays are parallel and start on the near plane; perspective rays start at the
    // camera and pass through the point at distance 1.
    if (_orthographic) {
        const Vector3 origin = ViewportToWorldPoint({position.x, position.y, _near});
        return {origin, transform().Forward()};
    }
    const Vector3 origin = transform().Position();
    return {origin, ViewportToWorldPoint({position.x, position.y, 1}) - origin};
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

void Camera::Clear() {
    GLbitfield mask = 0;
    if (_clearFlags == CameraClearFlags::SolidColor || _clearFlags == CameraClearFlags::Skybox) {
        glClearColor(_backgroundColor.r, _backgroundColor.g, _backgroundColor.b, _backgroundColor.a);
        mask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    } else if (_clearFlags == CameraClearFlags::Depth) {
        mask = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (mask) {
        // `glClear` obeys the write masks, so after a pass that turned depth writing off the old
        // depth would otherwise stay.
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClear(mask);
    }
}

void Camera::Render() {
    Gpu::RequireContext();
    const GLuint previous = Gpu::CurrentFramebuffer();
    const int previousWidth = Gpu::CurrentWidth();
    const int previousHeight = Gpu::CurrentHeight();
    if (_targetTexture) {
        _targetTexture->BindAsTarget();
    } else {
        Gpu::BindScreen();
    }
    const Rect pixels = PixelRect();
    const auto left = static_cast<GLint>(pixels.x);
    const auto bottom = static_cast<GLint>(pixels.y);
    const auto width = static_cast<GLsizei>(pixels.width);
    const auto height = static_cast<GLsizei>(pixels.height);
    glViewport(left, bottom, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, width, height);
    Clear();

    std::vector<DrawItem>& items = _drawItems;
    items.clear();
    // `Gather` must not make a drawable join or leave, since that changes the list under this
    // loop.
    for (Drawable* drawable : Drawable::All()) {
        DrawItem item{drawable, {}};
        item.order.sequence = static_cast<int>(items.size());
        if (drawable->Gather(*this, item.order)) {
            items.push_back(item);
        }
    }
    // The sequence breaks every tie, so the plain sort, which needs no buffer, keeps gathering order.
    std::ranges::sort(items, DrawsBefore, &DrawItem::order);
    for (const DrawItem& item : items) {
        item.drawable->Draw(*this);
    }
    // Afterwards the viewport covers the whole previous target and the scissor test is off,
    // whatever they were before.
    glDisable(GL_SCISSOR_TEST);
    Gpu::BindFramebuffer(previous, previousWidth, previousHeight);
    glViewport(0, 0, previousWidth, previousHeight);
}

void Camera::RenderFrame() {
    // Binding the screen first makes it the target that `Render` saves and returns to. The black
    // clear shows wherever no camera draws.
    Gpu::BindScreen();
    glViewport(0, 0, Screen::Width(), Screen::Height());
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    static std::vector<Camera*> cameras;
    // The loop runs over a copy, so cameras that join or leave meanwhile do not disturb it. The
    // static vector keeps its capacity between frames.
    cameras = State().active;
    InsertionSort(cameras, [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    for (Camera* camera : cameras) {
        Guarded([camera] { camera->Render(); });
    }
    Gpu::BindScreen();
    glViewport(0, 0, Screen::Width(), Screen::Height());
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    State().overlays.ForEach([](const Action& draw) { Guarded(draw); });
}

Event<void()>& Camera::OverlayDrawing() {
    return State().overlays;
}

void Camera::OnActivate() {
    // The list holds plain pointers, so a camera has to leave it before it is destroyed.
    State().active.push_back(this);
}

void Camera::OnDeactivate() {
    std::erase(State().active, this);
}

} // namespace Engine
