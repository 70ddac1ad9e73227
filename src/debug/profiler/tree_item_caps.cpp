/*
 * Connects the row tools to SceneProfiler, one class for renderers and one for UI graphics.
 * checkEnable answers whether the node has a component of that kind at or below it, and doTestStep
 * measures those components together.
 */
#include "debug/profiler/tree_item_caps.h"

#include "canvas/graphic.h"
#include "debug/profiler/scene_profiler.h"
#include "render/renderer.h"

namespace ZqFrame::Extensions::GameDebug {
namespace {

constexpr float MillisecondsPerSecond = 1000;

template <class T>
bool HasBelow(const Engine::Ref<Engine::SceneObject>& node) {
    return node && node->transform().GetComponentInChildren<T>();
}

} // namespace

bool TreeItemRenderCap::checkEnable(const Engine::Ref<Engine::SceneObject>& nodeObj) {
    return HasBelow<Engine::Renderer>(nodeObj);
}

float TreeItemRenderCap::doTestStep(const Engine::Ref<Engine::RenderTexture>& rt) {
    const Engine::Ref<Engine::SceneObject> node = NodeObject();
    if (!node) {
        return 0;
    }
    // Collected anew at each step, so changes below the node since the last step are taken into
    // account.
    const auto renderers = node->transform().GetComponentsInChildren<Engine::Renderer>();
    // The profiler answers seconds averaged over the repetitions, so 0.0015 becomes 1.5
    // milliseconds.
    return SceneProfiler::dumpRender(renderers, rt, Repetitions) * MillisecondsPerSecond;
}

bool TreeItemUICap::checkEnable(const Engine::Ref<Engine::SceneObject>& nodeObj) {
    return HasBelow<Engine::Graphic>(nodeObj);
}

float TreeItemUICap::doTestStep(const Engine::Ref<Engine::RenderTexture>& rt) {
    const Engine::Ref<Engine::SceneObject> node = NodeObject();
    if (!node) {
        return 0;
    }
    const auto graphics = node->transform().GetComponentsInChildren<Engine::Graphic>();
    return SceneProfiler::dumpUI(graphics, rt, Repetitions) * MillisecondsPerSecond;
}

} // namespace ZqFrame::Extensions::GameDebug
