#pragma once

#include "canvas/canvas.h"
#include "canvas/canvas_group.h"
#include "canvas/canvas_renderer.h"
#include "canvas/image.h"

#include <cstdint>

namespace ZqFrame::Extensions::GameDebug {

/// Makes every UI canvas of the scene but one blink for five frames each time one of its own graphics
/// moved or changed, so that rebuilt canvases show. Canvases made after the switch-on are checked but do not
/// blink. Main thread only.
class ZQ_CLASS CanvasChecker {
public:
    /// An invisible image on a canvas's object that blinks the canvas through a group alpha.
    class ZQ_CLASS CanvasTesterImage : public Engine::Image {
    public:
        static constexpr std::int32_t BlinkSteps = 5;

        /// 0 while idle, else the step of the running blink.
        std::int32_t tipUpdate = 0;
        /// The group alpha that this tester added, or none when the object had one.
        Engine::Weak<Engine::CanvasGroup> myGroup;

        /// Unless one is running.
        void startTipsAnim();
        Engine::Ref<Engine::CanvasGroup> getGroup();
        /// Whether its own alpha changed this frame: the engine then redraws the canvas's graphics, which
        /// must not count as a rebuild, or each blink would start the next.
        ZQ_PROPERTY bool BlinkedThisFrame() const;

    protected:
        void OnCreate() override;
        void Tick() override;
        void OnTeardown() override;

    private:
        int _blinkFrame = -1;
    };

    /// Off first; then a tester on every active canvas but `ingro`.
    static void enableCanvasCheck(const Engine::Ref<Engine::Canvas>& ingro);
    static void disableCanvasCheck();
    /// Runs before the canvases are drawn, while the checker is on.
    static void OnCanvasesWillRender();

    ZQ_PROPERTY static bool IsOn();
};

} // namespace ZqFrame::Extensions::GameDebug
