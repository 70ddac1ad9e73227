/*
 * Times how much a chosen set of renderers or graphics adds to camera rendering. The dump methods
 * switch the other kind of drawing off around the whole measurement. Inside that, a process method
 * switches off the active components of the set's own kind, points the cameras at the given
 * texture and times two passes, first with the set off and then with it on; the difference is the
 * result. Two scope guards hold the earlier component states and camera targets and put them back
 * when their scope ends, by return or by exception.
 */
#include "debug/profiler/scene_profiler.h"

#include "canvas/canvas.h"
#include "debug/checkers/active_components.h"
#include "debug/checkers/canvas_rebuild_watch.h"
#include "render/graphics.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace ZqFrame::Extensions::GameDebug {
namespace {

using Watch = CanvasRebuildWatch<SceneProfiler::CanvasTesterImage>;

/// Switches components off or on for a measurement and gives each back the state it had, whatever the
/// measurement did to it, also when it fails.
class EnabledStates {
public:
    EnabledStates() = default;
    // Not copyable, since a copy would restore the same components a second time, at the end of
    // its own scope.
    EnabledStates(const EnabledStates&) = delete;
    EnabledStates& operator=(const EnabledStates&) = delete;

    ~EnabledStates() {
        for (const auto& [weak, enabled] : _saved) {
            // A component destroyed during the measurement locks to null and is skipped.
            if (const Engine::Ref<Engine::Behaviour> behaviour = weak.Lock()) {
                behaviour->SetEnabled(enabled);
            }
        }
    }

    /// Remembers the state once, before the first change.
    void Set(const Engine::Ref<Engine::Behaviour>& behaviour, bool enabled) {
        if (!behaviour) {
            return;
        }
        // A renderer of the set is switched off and later on again. Saving at the second call too
        // would record the forced-off state, and the restore would leave the renderer disabled.
        // The search is linear, so switching off 1,000 components takes about 500,000 comparisons,
        // all outside the timed section.
        const bool known = std::ranges::any_of(
            _saved, [&behaviour](const auto& entry) { return entry.first.Lock() == behaviour; });
        if (!known) {
            _saved.emplace_back(behaviour, behaviour->Enabled());
        }
        behaviour->SetEnabled(enabled);
    }

private:
    std::vector<std::pair<Engine::Weak<Engine::Behaviour>, bool>> _saved;
};

/// Gives cameras back the target textures they had before a measurement drew into its own.
class CameraTargets {
public:
    CameraTargets() = default;
    CameraTargets(const CameraTargets&) = delete;
    CameraTargets& operator=(const CameraTargets&) = delete;

    ~CameraTargets() {
        for (const auto& [weak, target] : _saved) {
            if (const Engine::Ref<Engine::Camera> camera = weak.Lock()) {
                camera->SetTargetTexture(target);
            }
        }
    }

    void Redirect(const Engine::Ref<Engine::Camera>& camera, const Engine::Ref<Engine::RenderTexture>& rt) {
        // Redirect a camera once per guard. Targets are restored in the order they were saved, so
        // a second entry would put the measurement's texture back last. The camera must not be
        // null.
        _saved.emplace_back(camera, camera->TargetTexture());
        camera->SetTargetTexture(rt);
    }

private:
    // The old textures are held by strong references, so they stay alive until they are given
    // back.
    std::vector<std::pair<Engine::Weak<Engine::Camera>, Engine::Ref<Engine::RenderTexture>>> _saved;
};

// The guard is local to this call, so the components stay off for the whole action and return to
// their states after its result is computed.
template <class T>
float ExecuteWithOff(const SceneProfiler::Measure& action) {
    EnabledStates states;
    for (const Engine::Ref<T>& component : ActiveComponents<T>()) {
        states.Set(component, false);
    }
    return action();
}

void FillBlack(const Engine::Ref<Engine::RenderTexture>& rt) {
    if (rt) {
        Engine::Graphics::Blit(Engine::Texture2D::BlackTexture(), rt);
    }
}

// Measures the sets one after another and appends to resultList without clearing it. Results of
// 0.002 and 0.003 seconds add two entries and answer 0.005; no sets answer 0.
template <class T>
float Sum(const std::vector<std::vector<Engine::Ref<T>>>& sets, std::vector<float>& resultList,
          float (*measure)(const std::vector<Engine::Ref<T>>&, const Engine::Ref<Engine::RenderTexture>&,
                           int),
          const Engine::Ref<Engine::RenderTexture>& rt, int times) {
    float sum = 0;
    for (const std::vector<Engine::Ref<T>>& set : sets) {
        const float result = measure(set, rt, times);
        resultList.push_back(result);
        sum += result;
    }
    return sum;
}

} // namespace

float SceneProfiler::dumpRender(const std::vector<Engine::Ref<Engine::Renderer>>& renders,
                                const Engine::Ref<Engine::RenderTexture>& rt, int times) {
    return executeForRender([&] { return processRender(renders, rt, times); });
}

float SceneProfiler::dumpRenders(const std::vector<std::vector<Engine::Ref<Engine::Renderer>>>& renders,
                                 const Engine::Ref<Engine::RenderTexture>& rt, int times,
                                 std::vector<float>& resultList) {
    // One outer switch-off of the canvases serves all sets, while processRender isolates each set
    // from the other renderers.
    return executeForRender([&] { return Sum(renders, resultList, &processRender, rt, times); });
}

float SceneProfiler::dumpUI(const std::vector<Engine::Ref<Engine::Graphic>>& uilist,
                            const Engine::Ref<Engine::RenderTexture>& rt, int times) {
    return executeForUI([&] { return processUI(uilist, rt, times); });
}

float SceneProfiler::dumpUIs(const std::vector<std::vector<Engine::Ref<Engine::Graphic>>>& uilist,
                             const Engine::Ref<Engine::RenderTexture>& rt, int times,
                             std::vector<float>& resultList) {
    return executeForUI([&] { return Sum(uilist, resultList, &processUI, rt, times); });
}

// With the canvases off, UI drawing enters neither of the two timed passes.
float SceneProfiler::executeForRender(const Measure& action) {
    return ExecuteWithOff<Engine::Canvas>(action);
}

float SceneProfiler::executeForUI(const Measure& action) {
    return ExecuteWithOff<Engine::Renderer>(action);
}

float SceneProfiler::processRender(const std::vector<Engine::Ref<Engine::Renderer>>& renders,
                                   const Engine::Ref<Engine::RenderTexture>& rt, int times) {
    FillBlack(rt);
    EnabledStates states;
    for (const Engine::Ref<Engine::Renderer>& renderer : ActiveComponents<Engine::Renderer>()) {
        // The set goes off with the rest, so the first pass gives the cameras' cost without it.
        states.Set(renderer, false);
    }
    std::vector<Engine::Ref<Engine::Camera>> cameras = ActiveComponents<Engine::Camera>();
    // Lower depths render first, and the stable sort keeps cameras of equal depth in their listed
    // order.
    std::ranges::stable_sort(cameras, [](const auto& x, const auto& y) { return CameraOrder(x, y) < 0; });

    int layerMask = 0;
    for (const Engine::Ref<Engine::Renderer>& renderer : renders) {
        if (renderer) {
            // Layers 0 and 5 give binary 100001, which is 33, and a camera that shares no bit with
            // it is left out. An empty set gives 0, so no camera takes part and the result is 0.
            layerMask |= 1 << renderer->sceneObject().Layer();
        }
    }
    CameraTargets targets;
    std::vector<Engine::Ref<Engine::Camera>> visible;
    for (const Engine::Ref<Engine::Camera>& camera : cameras) {
        if ((camera->CullingMask() & layerMask) == 0 || camera->TargetTexture()) {
            continue;
        }
        visible.push_back(camera);
        targets.Redirect(camera, rt);
        // This render is not timed, so work done only when a camera first draws into the texture
        // does not count towards the off pass.
        camera->Render();
    }
    const float off = processRenderTest(times, visible);
    for (const Engine::Ref<Engine::Renderer>& renderer : renders) {
        // A renderer of the set that was not switched off above has its state saved by this call,
        // so one that began disabled ends disabled.
        states.Set(renderer, true);
    }
    const float on = processRenderTest(times, visible);
    // An on time of 0.0050 s and an off time of 0.0042 s give 0.0008 s. The value is not clamped,
    // so timing noise can make a cheap set slightly negative.
    return on - off;
}

float SceneProfiler::processUI(const std::vector<Engine::Ref<Engine::Graphic>>& uilist,
                               const Engine::Ref<Engine::RenderTexture>& rt, int times) {
    FillBlack(rt);
    EnabledStates states;
    for (const Engine::Ref<Engine::Graphic>& graphic : ActiveComponents<Engine::Graphic>()) {
        states.Set(graphic, false);
    }
    CameraTargets targets;
    std::vector<Engine::Ref<Engine::Camera>> visible;
    for (const Engine::Ref<Engine::Graphic>& graphic : uilist) {
        const Engine::Ref<Engine::Canvas> canvas = graphic ? graphic->GetCanvas() : nullptr;
        const Engine::Ref<Engine::Camera> camera = canvas ? canvas->WorldCamera().Lock() : nullptr;
        // Many graphics share a canvas or camera. A camera listed twice would be timed twice a
        // round, and its second redirect would save the measurement's texture as the one to
        // restore.
        if (!camera || std::ranges::find(visible, camera) != visible.end()) {
            continue;
        }
        // Unlike processRender, this also takes a camera that already has a target texture; the
        // guard gives that texture back.
        targets.Redirect(camera, rt);
        visible.push_back(camera);
        camera->Render();
    }
    // The native heap has no collector to run here, so both passes start from the same memory.
    const float off = processRenderTest(times, visible);
    for (const Engine::Ref<Engine::Graphic>& graphic : uilist) {
        states.Set(graphic, true);
    }
    const float on = processRenderTest(times, visible);
    return on - off;
}

float SceneProfiler::processRenderTest(int times, const std::vector<Engine::Ref<Engine::Camera>>& cameras) {
    // Also keeps the division at the end from dividing by zero.
    if (times < 1) {
        return 0;
    }
    // A steady clock of its own: the engine's real time stands still between frames when frames are stepped.
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> sum{};
    for (int round = 0; round < times; ++round) {
        const std::size_t count = cameras.size();
        for (std::size_t index = 0; index < count; ++index) {
            const Engine::Ref<Engine::Camera>& camera = cameras[index];
            if (!camera) {
                continue;
            }
            // Pending canvas updates run before the clock starts, so they are not counted as
            // render time.
            Engine::Canvas::ForceUpdateCanvases();
            const Clock::time_point start = Clock::now();
            camera->Render();
            sum += Clock::now() - start;
        }
    }
    // Divides by rounds, not by single renders: two cameras at 0.001 s each over 300 rounds sum to
    // 0.6 s and answer 0.002 s.
    return static_cast<float>(sum.count() / times);
}

int SceneProfiler::CameraOrder(const Engine::Ref<Engine::Camera>& x, const Engine::Ref<Engine::Camera>& y) {
    if (x->Depth() > y->Depth()) {
        return 1;
    }
    if (x->Depth() < y->Depth()) {
        return -1;
    }
    return 0;
}

void SceneProfiler::enableCanvasCheck(const Engine::Ref<Engine::Canvas>& ingro) {
    // This and the two methods below forward to the one watch instantiated with this class's own
    // tester type.
    Watch::Enable(ingro);
}

void SceneProfiler::disableCanvasCheck() {
    Watch::Disable();
}

void SceneProfiler::OnCanvasesWillRender() {
    Watch::WillRender();
}

} // namespace ZqFrame::Extensions::GameDebug
