/*
 * Counts the distinct objects that turn up under a node while a toggle is on. Each frame `Tick`
 * hands the node to the subclass's `Collect`, which adds object addresses to `objSet`, and then
 * rewrites the label from the saved template text and the set's size. The set only grows until
 * `doTog` empties it, so the figure is what has been seen since the switch-on, not what is there
 * now.
 */
#include "debug/profiler/tree_item_statistics.h"

#include "debug/overlay/debug_gui.h"

namespace ZqFrame::Extensions::GameDebug {

// Switching on needs no work, because `Tick` reads the toggle itself and starts from a set that is
// already empty.
void TreeItemStatistics::doTog(bool b) {
    if (b) {
        return;
    }
    objSet.clear();
    if (const Engine::Ref<Engine::Text> label = info.Lock()) {
        label->SetText(txt);
    }
}

void TreeItemStatistics::OnFirstFrame() {
    NodeItemBase::OnFirstFrame();
    // The template text has to be saved before the first count overwrites it, since `Tick` and
    // `doTog` both rebuild the label from `txt`.
    if (const Engine::Ref<Engine::Text> label = info.Lock()) {
        txt = label->GetText();
    }
    if (const Engine::Ref<Engine::Toggle> toggle = tog.Lock()) {
        toggle->OnValueChanged().AddListener(Engine::Delegate<void(bool)>(this, &TreeItemStatistics::doTog));
    }
}

void TreeItemStatistics::Tick() {
    NodeItemBase::Tick();
    const Engine::Ref<Engine::Toggle> toggle = tog.Lock();
    if (!toggle || !toggle->IsOn()) {
        return;
    }
    const Engine::Ref<Engine::SceneObject> node = NodeObject();
    if (!node) {
        return;
    }
    // Repeats add nothing: 3 objects in one frame and 2 others in the next make 5, even if the
    // first 3 have gone.
    Collect(*node);
    if (const Engine::Ref<Engine::Text> label = info.Lock()) {
        label->SetText(txt + "\n" + DebugGUI::NumberToString(static_cast<std::int64_t>(objSet.size())));
    }
}

bool TreeItemRenderSt::checkEnable(const Engine::Ref<Engine::SceneObject>& nodeObj) {
    return nodeObj && nodeObj->transform().GetComponentInChildren<Engine::Renderer>();
}

void TreeItemRenderSt::Collect(Engine::SceneObject& node) {
    cache = node.transform().GetComponentsInChildren<Engine::Renderer>();
    for (const Engine::Ref<Engine::Renderer>& renderer : cache) {
        // Skipping unseen renderers makes the count grow as the view moves over the subtree.
        if (!renderer->IsVisible()) {
            continue;
        }
        for (const Engine::Ref<Engine::Material>& material : renderer->SharedMaterials()) {
            // An empty material slot would otherwise count as one more object, the null address.
            if (material) {
                objSet.insert(material.Get());
            }
        }
    }
    // Leaves no component references in the member between frames.
    cache.clear();
}

bool TreeItemCanvasRenderSt::checkEnable(const Engine::Ref<Engine::SceneObject>& nodeObj) {
    return nodeObj && nodeObj->transform().GetComponentInChildren<Engine::CanvasRenderer>();
}

void TreeItemCanvasRenderSt::Collect(Engine::SceneObject& node) {
    cache = node.transform().GetComponentsInChildren<Engine::CanvasRenderer>();
    for (const Engine::Ref<Engine::CanvasRenderer>& renderer : cache) {
        // A renderer can carry several materials, and one shared between renderers is still
        // counted once. Visibility is not tested here, unlike in `TreeItemRenderSt`.
        for (int index = 0; index < renderer->MaterialCount(); ++index) {
            if (const Engine::Ref<Engine::Material> material = renderer->GetMaterial(index)) {
                objSet.insert(material.Get());
            }
        }
    }
    cache.clear();
}

void TreeItemGameObjectSt::Collect(Engine::SceneObject& node) {
    cache = node.Subtree();
    for (const Engine::Ref<Engine::SceneObject>& object : cache) {
        if (object->ActiveInHierarchy()) {
            objSet.insert(object.Get());
        }
    }
    cache.clear();
}

} // namespace ZqFrame::Extensions::GameDebug
