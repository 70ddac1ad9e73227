/*
 * Blinks a canvas by driving the alpha of a group on the canvas's object. The static calls at the
 * end pass to `CanvasRebuildWatch`, which adds the testers and calls `startTipsAnim` on one whose
 * canvas was rebuilt. `Tick` then plays the blink one step a call and notes the frames in which
 * the alpha changed, which the watch passes over.
 */
#include "debug/checkers/canvas_checker.h"

#include "debug/checkers/canvas_rebuild_watch.h"
#include "scene/time.h"

namespace ZqFrame::Extensions::GameDebug {

void CanvasChecker::CanvasTesterImage::startTipsAnim() {
    if (tipUpdate == 0) {
        tipUpdate = 1;
    }
}

Engine::Ref<Engine::CanvasGroup> CanvasChecker::CanvasTesterImage::getGroup() {
    if (const Engine::Ref<Engine::CanvasGroup> existing = GetComponent<Engine::CanvasGroup>()) {
        return existing;
    }
    const Engine::Ref<Engine::CanvasGroup> added = sceneObject().AddComponent<Engine::CanvasGroup>();
    myGroup = added;
    return added;
}

void CanvasChecker::CanvasTesterImage::OnCreate() {
    Image::OnCreate();
    SetColor({0, 0, 0, 0});
    SetRaycastTarget(false);
}

void CanvasChecker::CanvasTesterImage::Tick() {
    if (tipUpdate == 0) {
        return;
    }
    const Engine::Ref<Engine::CanvasGroup> group = getGroup();
    const float before = group->Alpha();
    // Odd steps show and even ones hide: steps 1 to 5 set 1, 0, 1, 0, 1. The count is then 6,
    // which ends the blink at full alpha and idle.
    group->SetAlpha(tipUpdate % 2 == 1 ? 1.0f : 0.0f);
    ++tipUpdate;
    if (tipUpdate > BlinkSteps) {
        group->SetAlpha(1);
        tipUpdate = 0;
    }
    if (group->Alpha() != before) {
        _blinkFrame = Engine::Time::FrameCount();
    }
}

bool CanvasChecker::CanvasTesterImage::BlinkedThisFrame() const {
    return _blinkFrame == Engine::Time::FrameCount();
}

void CanvasChecker::CanvasTesterImage::OnTeardown() {
    // `myGroup` is set only when `getGroup` had to add a group, so one that the object already had
    // stays.
    if (const Engine::Ref<Engine::CanvasGroup> added = myGroup.Lock()) {
        Engine::DestroyImmediate(added);
    }
    Image::OnTeardown();
}

namespace {
using Watch = CanvasRebuildWatch<CanvasChecker::CanvasTesterImage>;
} // namespace

void CanvasChecker::enableCanvasCheck(const Engine::Ref<Engine::Canvas>& ingro) {
    Watch::Enable(ingro);
}

void CanvasChecker::disableCanvasCheck() {
    Watch::Disable();
}

void CanvasChecker::OnCanvasesWillRender() {
    Watch::WillRender();
}

bool CanvasChecker::IsOn() {
    return Watch::IsOn();
}

} // namespace ZqFrame::Extensions::GameDebug
