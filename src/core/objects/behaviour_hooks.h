#pragma once

#include "core/objects/zq_behaviour.h"

#include <string>

namespace ZqFrame {

/// What `ZqBehaviour`, the base of every component, needs of the floors above core: the actions floor runs an
/// action on a new node that the component keeps, and the asset floor loads an asset into a release list.
/// Each floor sets its hooks when the program starts; while one is unset, the member that needs it raises an
/// error that says so.
class BehaviourHooks {
public:
    template <class Node>
    using RunOnNode = Engine::Ref<Node> (*)(ZqBehaviour& owner, const Engine::Ref<Engine::SceneObject>& obj,
                                            const Engine::Ref<ZqAction::CCFiniteTimeAction>& action,
                                            bool isloop);

    struct Hooks {
        RunOnNode<ZqAction::CCNode> runAction;
        RunOnNode<ZqAction::CCNodeRGBA> runActionRGBA;
        Engine::Ref<LoadedAsset> (*loadAsset)(const std::string& bundlePath, const std::string& assetName,
                                              const Engine::Type& type, const AssetLoadCallback& callback,
                                              const Engine::Ref<IReleaseList>& owner);
    };
    /// Unset until the floors that provide them start.
    static inline Hooks hooks{};
};

} // namespace ZqFrame
