#pragma once

#include "canvas/scroll_rect.h"
#include "scene/behaviour.h"

#include <vector>

namespace ZqFrame::Extensions::GameDebug {

class ProfilerScenePanel;
class ProfilerTreeNode;

/// The profiler's tree of the active scene, one row a scene object, expanded level by level. It shows what
/// was there when it was loaded or a row was expanded; the reload button reads the scene again.
class ZQ_CLASS ProfilerSceneTree : public Engine::ScriptBehaviour {
public:
    /// Chooses the tools of a row.
    class ZQ_CLASS ITreeNodeItemProvider {
    public:
        virtual ~ITreeNodeItemProvider() = default;

        /// Appends the tool objects for the row of `nodeObj` to `result`.
        virtual void providerNodeItems(const Engine::Ref<ProfilerTreeNode>& row,
                                       const Engine::Ref<Engine::SceneObject>& nodeObj,
                                       std::vector<Engine::Ref<Engine::SceneObject>>& result) = 0;
    };

    Engine::Weak<ProfilerTreeNode> nodeTemplate;
    /// Its content holds the rows.
    Engine::Weak<Engine::ScrollRect> scrollRect;

    ZQ_PROPERTY const std::vector<Engine::Weak<ProfilerTreeNode>>& rootList() const { return _rootList; }
    ZQ_PROPERTY Engine::Ref<ProfilerScenePanel> panel() const { return _panel.Lock(); }

    /// Asked in order of registration, for every row made from then on.
    static void addNodeItemProvider(const Engine::Ref<ITreeNodeItemProvider>& provider);
    /// Rows for the roots of the active scene, in its order, in place of those there were.
    void resetRootList();
    /// A new row for `node`, directly after its parent row when it has one.
    Engine::Ref<ProfilerTreeNode> addNode(const Engine::Ref<ProfilerTreeNode>& parentRow,
                                          const Engine::Ref<Engine::SceneObject>& node);
    /// Destroys the row with its expanded rows.
    void removeNode(const Engine::Ref<ProfilerTreeNode>& row);

protected:
    void OnFirstFrame() override;

private:
    static std::vector<Engine::Weak<ITreeNodeItemProvider>>& NodeItemProviders();

    std::vector<Engine::Weak<ProfilerTreeNode>> _rootList;
    Engine::Weak<ProfilerScenePanel> _panel;
};

} // namespace ZqFrame::Extensions::GameDebug
