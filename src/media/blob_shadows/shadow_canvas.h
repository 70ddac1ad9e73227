#pragma once

#include "canvas/canvas.h"
#include "canvas/image.h"
#include "math/shapes.h"
#include "render/renderer.h"
#include "runtime/delegate.h"
#include "scene/behaviour.h"

#include <vector>

namespace ZqLua {

/// Lays cheap contact shadows under the objects below a target that stand on a flat ground: one soft image a
/// footprint, on a canvas lying on the ground, where a footprint merges the renderers that overlap. It works
/// only when asked, in the late step of a frame in which the shadows were marked dirty.
class ZQ_CLASS ShadowCanvas : public Engine::ScriptBehaviour {
public:
    /// A footprint at most this far above the ground casts a full shadow.
    float epsilon = 0.002f;
    /// Canvas units per world unit.
    float canvasScale = 1400;
    /// The height at which a fading shadow would vanish.
    float maxHeight = 0.04f;
    /// The highest bottom, above the ground, of what casts a shadow.
    float calcuHeight = 0.0015f;
    /// Added to a footprint's x and z size.
    Engine::Vector2 shadowExtents = {0.021f, 0.021f};
    bool alwaysUpdate = false;
    /// The render queues of the materials that cast shadows, both ends included.
    int RenderQueueMin = 1500;
    int RenderQueueMax = 2400;
    Engine::Weak<Engine::SceneObject> target;
    Engine::Weak<Engine::Image> shadowItemTemplate;
    Engine::Weak<Engine::Canvas> canvas;
    /// The merged footprints of the last update.
    ZQ_TRANSIENT std::vector<Engine::Bounds> boundsList;
    ZQ_TRANSIENT std::vector<Engine::Ref<Engine::Renderer>> renders;
    /// Entry i shows footprint i.
    ZQ_TRANSIENT std::vector<Engine::Weak<Engine::Image>> shadowItems;
    ZQ_TRANSIENT Engine::Vector3 coordPos;
    ZQ_TRANSIENT bool needUpdateShadows = false;
    /// The weights of x, y and z in the drawing order.
    Engine::Vector3 orderRatio = {1, 100, 10000};

    void MakeShadowsDirty() { needUpdateShadows = true; }
    void UpdateByMenu() { updateShadows(); }
    /// Marks the shadows every `interval` seconds of game time (every frame at 0 or less) until `duration`
    /// seconds of real time have passed (for ever when negative). Stops a marking that runs.
    void StartUpdateShadows(float duration, float interval);
    void StopUpdateShadows();
    Engine::Steps UpdateShadowThread(float duration, float interval);

    void updateShadows();
    void updateRect();
    void putIn(const Engine::Ref<Engine::Renderer>& renderer);
    bool filterRender(const Engine::Ref<Engine::Renderer>& renderer) const;
    void updateShadowItems();
    /// Larger ordering values first.
    int renderOrder(const Engine::Ref<Engine::Renderer>& first,
                    const Engine::Ref<Engine::Renderer>& second) const;
    int renderOrderY(const Engine::Ref<Engine::Renderer>& first,
                     const Engine::Ref<Engine::Renderer>& second) const;
    float calcuValue(Engine::Vector3 position) const;
    static float volume(Engine::Vector3 size) { return size.x * size.y * size.z; }

protected:
    void OnCreate() override;
    void LateTick() override;

private:
    Engine::RoutineHandle _updateThread;
};

} // namespace ZqLua
