#pragma once

#include "debug/profiler/node_item_base.h"
#include "debug/profiler/profiler_scene_tree.h"

#include <optional>
#include <vector>

namespace ZqFrame::Extensions::GameDebug {

/// Holds the templates of the profiler's tools, inactive ones too, and gives each row a copy of those that
/// apply to its node.
class ZQ_CLASS BuiltinItems : public Engine::ScriptBehaviour,
                              public ProfilerSceneTree::ITreeNodeItemProvider {
public:
    /// The templates found below it, from the first use on.
    ZQ_PROPERTY const std::optional<std::vector<Engine::Ref<NodeItemBase>>>& itemsList() const {
        return _itemsList;
    }

    void providerNodeItems(const Engine::Ref<ProfilerTreeNode>& row,
                           const Engine::Ref<Engine::SceneObject>& nodeObj,
                           std::vector<Engine::Ref<Engine::SceneObject>>& result) override;

private:
    std::optional<std::vector<Engine::Ref<NodeItemBase>>> _itemsList;
};

} // namespace ZqFrame::Extensions::GameDebug
