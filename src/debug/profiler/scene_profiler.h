#pragma once

#include "canvas/graphic.h"
#include "debug/checkers/canvas_checker.h"
#include "render/camera.h"
#include "render/render_texture.h"
#include "render/renderer.h"

#include <vector>

namespace ZqFrame::Extensions::GameDebug {

/// Measures what a set of renderers or UI graphics costs to draw: the cameras that see the set render into
/// a texture many times with everything off and again with only the set on, and the difference of the
/// average times is the answer, in seconds. A measurement stalls its frame, and leaves every renderer,
/// canvas, graphic and camera as it found them. Main thread only.
class ZQ_CLASS SceneProfiler {
public:
    /// The tester of this class's own canvas-rebuild checker, which works as the overlay's does.
    class ZQ_CLASS CanvasTesterImage final : public CanvasChecker::CanvasTesterImage {};

    using Measure = Engine::Delegate<float()>;

    /// With every canvas off.
    static float dumpRender(const std::vector<Engine::Ref<Engine::Renderer>>& renders,
                            const Engine::Ref<Engine::RenderTexture>& rt, int times);
    /// Each set's result goes to `resultList`; answers their sum.
    static float dumpRenders(const std::vector<std::vector<Engine::Ref<Engine::Renderer>>>& renders,
                             const Engine::Ref<Engine::RenderTexture>& rt, int times,
                             std::vector<float>& resultList);
    /// With every renderer off.
    static float dumpUI(const std::vector<Engine::Ref<Engine::Graphic>>& uilist,
                        const Engine::Ref<Engine::RenderTexture>& rt, int times);
    static float dumpUIs(const std::vector<std::vector<Engine::Ref<Engine::Graphic>>>& uilist,
                         const Engine::Ref<Engine::RenderTexture>& rt, int times,
                         std::vector<float>& resultList);

    /// Runs the measure with every enabled canvas switched off, and switches those on again.
    static float executeForRender(const Measure& action);
    /// Runs the measure with every enabled renderer switched off, and switches those on again.
    static float executeForUI(const Measure& action);

    /// Only cameras that draw to the screen and see one of the set's layers take part.
    static float processRender(const std::vector<Engine::Ref<Engine::Renderer>>& renders,
                               const Engine::Ref<Engine::RenderTexture>& rt, int times);
    /// The world cameras of the graphics' canvases take part; a canvas without one measures nothing.
    static float processUI(const std::vector<Engine::Ref<Engine::Graphic>>& uilist,
                           const Engine::Ref<Engine::RenderTexture>& rt, int times);
    /// The average time of rendering every camera once, over `times` rounds; 0 without cameras or rounds.
    static float processRenderTest(int times, const std::vector<Engine::Ref<Engine::Camera>>& cameras);
    /// -1, 0 or 1 as x's depth is below, equal to or above y's.
    static int CameraOrder(const Engine::Ref<Engine::Camera>& x, const Engine::Ref<Engine::Camera>& y);

    template <class List, class Function>
    ZQ_NATIVE static void each(const List& list, const Function& callable) {
        for (const auto& element : list) {
            callable(element);
        }
    }

    static void enableCanvasCheck(const Engine::Ref<Engine::Canvas>& ingro);
    static void disableCanvasCheck();
    static void OnCanvasesWillRender();
};

} // namespace ZqFrame::Extensions::GameDebug
