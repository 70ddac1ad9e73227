#include "actions/composite/cc_sequence.h"
#include "actions/instant/cc_call_func.h"
#include "actions/nodes/cc_node_rgba.h"
#include "core/objects/behaviour_hooks.h"
#include "core/objects/zq_behaviour.h"

namespace ZqAction {
namespace {

using Engine::Ref;
using ZqFrame::ExtendReleaseList;
using ZqFrame::IReleaseList;
using ZqFrame::ZqBehaviour;

/// `ZqBehaviour::RunAction` and `RunActionRGBA`: the node is kept in the component's release list and bound
/// to the object. Unless the action loops, the node is disposed and leaves the list when it ends.
template <class Node>
Ref<Node> RunOnNewNode(ZqBehaviour& owner, const Ref<Engine::SceneObject>& obj,
                       const Ref<CCFiniteTimeAction>& action, bool isloop) {
    const auto node = Engine::New<Node>();
    ExtendReleaseList::addToReleaseListAndRetain(&owner, node);
    node->CombineGameObject(obj);
    node->StopAllActions();
    if (isloop) {
        node->RunAction(action);
        return node;
    }
    const Engine::Weak<ZqBehaviour> keeper(&owner);
    const Engine::Weak<CCNode> weakNode(node);
    const auto finish = Engine::New<CCCallFunc>([keeper, weakNode] {
        const Ref<CCNode> done = weakNode.Lock();
        if (!done) {
            return;
        }
        done->Dispose();
        ExtendReleaseList::removeFromReleaseListAndRelease(Ref<IReleaseList>(keeper.Lock().Get()), done);
    });
    node->RunAction(Engine::New<CCSequence>(action, finish));
    return node;
}

[[maybe_unused]] const bool runsActionsForComponents =
    (ZqFrame::BehaviourHooks::hooks.runAction = RunOnNewNode<CCNode>,
     ZqFrame::BehaviourHooks::hooks.runActionRGBA = RunOnNewNode<CCNodeRGBA>, true);

} // namespace
} // namespace ZqAction
