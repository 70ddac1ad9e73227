#include "debug/checkers/canvas_checker.h"

#include "debug/checkers/active_components.h"
#include "scene/time.h"

#include <algorithm>

namespace ZqFrame::Extensions::GameDebug {

namespace {

/// Whether one of the renderers has moved and belongs to a graphic of this canvas, not of a nested one.
bool IsRebuilt(const Engine::Canvas& canvas,
               const std::vector<Engine::Ref<Engine::CanvasRenderer>>& renderers) {
    return std::ranges::any_of(renderers, [&canvas](const Engine::Ref<Engine::CanvasRenderer>& renderer) {
        if (!renderer->HasMoved()) {
            return false;
        }
        const Engine::Ref<Engine::Graphic> graphic = renderer->GetComponent<Engine::Graphic>();
        return graphic && graphic->GetCanvas().Get() == &canvas;
    });
}

} // namespace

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
    if (const Engine::Ref<Engine::CanvasGroup> added = myGroup.Lock()) {
        Engine::DestroyImmediate(added);
    }
    Image::OnTeardown();
}

void CanvasChecker::enableCanvasCheck(const Engine::Ref<Engine::Canvas>& ingro) {
    disableCanvasCheck();
    allCanvasCheck.emplace();
    willRender = Engine::Action(&CanvasChecker::OnCanvasesWillRender);
    Engine::Canvas::WillRenderCanvases += willRender;
    for (const Engine::Ref<Engine::Canvas>& canvas : ActiveComponents<Engine::Canvas>()) {
        if (canvas == ingro || canvas->GetComponent<Engine::Graphic>()) {
            continue;
        }
        allCanvasCheck->push_back(canvas->sceneObject().AddComponent<CanvasTesterImage>());
    }
}

void CanvasChecker::disableCanvasCheck() {
    if (!allCanvasCheck) {
        return;
    }
    for (const Engine::Weak<CanvasTesterImage>& tester : *allCanvasCheck) {
        if (const Engine::Ref<CanvasTesterImage> alive = tester.Lock()) {
            Engine::DestroyImmediate(alive);
        }
    }
    allCanvasCheck.reset();
    Engine::Canvas::WillRenderCanvases -= willRender;
    willRender = nullptr;
}

void CanvasChecker::OnCanvasesWillRender() {
    for (const Engine::Ref<Engine::Canvas>& canvas : ActiveComponents<Engine::Canvas>()) {
        canvasRenders.clear();
        for (const Engine::Ref<Engine::CanvasRenderer>& renderer :
             canvas->GetComponentsInChildren<Engine::CanvasRenderer>()) {
            canvasRenders.push_back(renderer);
        }
        const Engine::Ref<CanvasTesterImage> tester = canvas->GetComponent<CanvasTesterImage>();
        if (tester && !tester->BlinkedThisFrame() && IsRebuilt(*canvas, canvasRenders)) {
            tester->startTipsAnim();
        }
    }
    canvasRenders.clear();
}

} // namespace ZqFrame::Extensions::GameDebug
