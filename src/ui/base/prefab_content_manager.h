#pragma once

#include "scene/behaviour.h"

#include <optional>
#include <string>
#include <vector>

namespace ZqFrame {

/// Marks a node that a `PrefabContentManager` switches. Authoring data only.
class ZQ_CLASS PSyncObject : public Engine::Behaviour {
public:
    std::string nodeName;
    std::string desc;
    bool refuseRemove = false;
    bool refuseResize = false;
    bool refuseMove = false;
    std::string nodeXML;
};

/// Switches a template between named states, each of which is the set of nodes that it shows.
class ZQ_CLASS PrefabContentManager : public Engine::Behaviour {
public:
    class ZQ_DATA StatedNodeCollection final : public Engine::Object {
    public:
        std::string state;
        std::vector<Engine::Weak<PSyncObject>> nodeList;
    };

    std::vector<Engine::Ref<StatedNodeCollection>> states;

    /// The state last switched to; none after a reset.
    ZQ_PROPERTY const std::optional<std::string>& CurrentState() const { return _currentState; }

    /// Hides the nodes of every state.
    void ResetState();
    /// Hides every state's nodes, then shows those of the first state of that name, if any.
    void SwitchState(const std::string& state);

private:
    static void SetNodesActive(const StatedNodeCollection& collection, bool active);

    std::optional<std::string> _currentState;
};

} // namespace ZqFrame
