#pragma once

#include "canvas/canvas_renderer.h"
#include "canvas/toggle.h"
#include "debug/profiler/node_item_base.h"
#include "render/renderer.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace ZqFrame::Extensions::GameDebug {

/// A tool that, while its toggle is on, counts the distinct things of one kind that the node's subtree shows
/// from frame to frame; switching it off forgets them.
class ZQ_CLASS TreeItemStatistics : public NodeItemBase {
public:
    Engine::Weak<Engine::Toggle> tog;
    Engine::Weak<Engine::Text> info;
    /// The label as the template has it.
    std::string txt;

    void doTog(bool b);
    ZQ_PROPERTY int SeenCount() const { return static_cast<int>(objSet.size()); }

protected:
    void OnFirstFrame() override;
    void Tick() override;

    /// Adds what the subtree of `node` shows now to `objSet`.
    virtual void Collect(Engine::SceneObject& node) = 0;

    std::unordered_set<const Engine::Object*> objSet;
};

/// Counts the shared materials that cameras see on the subtree's renderers.
class ZQ_CLASS TreeItemRenderSt : public TreeItemStatistics {
public:
    bool checkEnable(const Engine::Ref<Engine::SceneObject>& nodeObj) override;

protected:
    void Collect(Engine::SceneObject& node) override;

private:
    std::vector<Engine::Ref<Engine::Renderer>> cache;
};

/// Counts the materials of the subtree's canvas renderers.
class ZQ_CLASS TreeItemCanvasRenderSt : public TreeItemStatistics {
public:
    bool checkEnable(const Engine::Ref<Engine::SceneObject>& nodeObj) override;

protected:
    void Collect(Engine::SceneObject& node) override;

private:
    std::vector<Engine::Ref<Engine::CanvasRenderer>> cache;
};

/// Counts the active scene objects of the subtree, the node included.
class ZQ_CLASS TreeItemGameObjectSt : public TreeItemStatistics {
protected:
    void Collect(Engine::SceneObject& node) override;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> cache;
};

} // namespace ZqFrame::Extensions::GameDebug
