#pragma once

#include "canvas/canvas.h"
#include "canvas/canvas_renderer.h"
#include "canvas/graphic.h"
#include "debug/checkers/active_components.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace ZqFrame::Extensions::GameDebug {

/// The state and passes of one canvas-rebuild checker, whose testers are exactly of the type `Tester`, so
/// that two checkers keep testers and lists of their own. Main thread only.
template <class Tester>
class CanvasRebuildWatch {
public:
    /// Off first; then a tester on every active canvas but `ingro` and those whose object has a graphic.
    static void Enable(const Engine::Ref<Engine::Canvas>& ingro) {
        Disable();
        testers.emplace();
        willRender = Engine::Action(&CanvasRebuildWatch::WillRender);
        Engine::Canvas::WillRenderCanvases += willRender;
        for (const Engine::Ref<Engine::Canvas>& canvas : ActiveComponents<Engine::Canvas>()) {
            if (canvas == ingro || canvas->GetComponent<Engine::Graphic>()) {
                continue;
            }
            testers->push_back(canvas->sceneObject().template AddComponent<Tester>());
        }
    }

    static void Disable() {
        if (!testers) {
            return;
        }
        for (const Engine::Weak<Tester>& tester : *testers) {
            if (const Engine::Ref<Tester> alive = tester.Lock()) {
                Engine::DestroyImmediate(alive);
            }
        }
        testers.reset();
        Engine::Canvas::WillRenderCanvases -= willRender;
        willRender = nullptr;
    }

    static bool IsOn() { return testers.has_value(); }

    /// Starts a blink on every canvas with a tester whose own graphics moved or changed.
    static void WillRender() {
        for (const Engine::Ref<Engine::Canvas>& canvas : ActiveComponents<Engine::Canvas>()) {
            renders.clear();
            for (const Engine::Ref<Engine::CanvasRenderer>& renderer :
                 canvas->template GetComponentsInChildren<Engine::CanvasRenderer>()) {
                renders.push_back(renderer);
            }
            const Engine::Ref<Tester> tester = canvas->template GetComponent<Tester>();
            if (tester && &tester->GetType() == &Engine::TypeOf<Tester>() && !tester->BlinkedThisFrame() &&
                IsRebuilt(*canvas)) {
                tester->startTipsAnim();
            }
        }
        renders.clear();
    }

private:
    /// Whether one of the renderers has moved and belongs to a graphic of this canvas, not of a nested one.
    static bool IsRebuilt(const Engine::Canvas& canvas) {
        return std::ranges::any_of(renders, [&canvas](const Engine::Ref<Engine::CanvasRenderer>& renderer) {
            if (!renderer->HasMoved()) {
                return false;
            }
            const Engine::Ref<Engine::Graphic> graphic = renderer->template GetComponent<Engine::Graphic>();
            return graphic && graphic->GetCanvas().Get() == &canvas;
        });
    }

    static inline std::optional<std::vector<Engine::Weak<Tester>>> testers;
    /// Scratch, reused by every canvas of every pass.
    static inline std::vector<Engine::Ref<Engine::CanvasRenderer>> renders;
    static inline Engine::Action willRender;
};

} // namespace ZqFrame::Extensions::GameDebug
