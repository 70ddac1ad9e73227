/*
 * Lets the close button hide the panel and, on the first frame, hands the panel's tool provider to
 * the static list that the scene tree consults for each row it makes.
 */
#include "debug/profiler/profiler_scene_panel.h"

#include "debug/profiler/builtin_items.h"
#include "debug/profiler/profiler_scene_tree.h"

namespace ZqFrame::Extensions::GameDebug {

void ProfilerScenePanel::doClose() {
    sceneObject().SetActive(false);
}

void ProfilerScenePanel::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    if (const Engine::Ref<Engine::Button> close = btn_close.Lock()) {
        close->OnClick().AddListener(Engine::Action(this, &ProfilerScenePanel::doClose));
    }
    // Once a process, unless the panel that registered is gone with its provider.
    if (_inited && _registered.Lock()) {
        return;
    }
    // Without a provider the flag keeps its value, so a later panel can still register one.
    if (const Engine::Ref<BuiltinItems> provider = builtinItems.Lock()) {
        ProfilerSceneTree::addNodeItemProvider(provider);
        _registered = provider;
        _inited = true;
    }
}

} // namespace ZqFrame::Extensions::GameDebug
