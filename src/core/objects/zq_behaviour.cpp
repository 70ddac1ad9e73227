#include "core/objects/zq_behaviour.h"

#include "actions/composite/cc_sequence.h"
#include "actions/instant/cc_call_func.h"
#include "actions/nodes/cc_node_rgba.h"

namespace ZqFrame {

std::string ZqBehaviour::ToString() const {
    std::string text = ScriptBehaviour::ToString();
    if (const std::size_t bracket = text.find('('); bracket != std::string::npos && bracket != 0) {
        text.erase(bracket - 1);
    }
    if (_destroyed) {
        text += "[Destroyed]";
    }
    if (!IsActiveAndEnabled()) {
        text += "[false]";
    }
    return text;
}

Engine::Ref<ZqAction::CCNode> ZqBehaviour::RunAction(const Engine::Ref<Engine::SceneObject>& obj,
                                                     const Engine::Ref<ZqAction::CCFiniteTimeAction>& action,
                                                     bool isloop) {
    const auto node = Engine::New<ZqAction::CCNode>();
    RunOnNode(node, obj, action, isloop);
    return node;
}

Engine::Ref<ZqAction::CCNodeRGBA>
ZqBehaviour::RunActionRGBA(const Engine::Ref<Engine::SceneObject>& obj,
                           const Engine::Ref<ZqAction::CCFiniteTimeAction>& action, bool isloop) {
    const auto node = Engine::New<ZqAction::CCNodeRGBA>();
    RunOnNode(node, obj, action, isloop);
    return node;
}

void ZqBehaviour::RunOnNode(const Engine::Ref<ZqAction::CCNode>& node,
                            const Engine::Ref<Engine::SceneObject>& obj,
                            const Engine::Ref<ZqAction::CCFiniteTimeAction>& action, bool isloop) {
    using namespace ZqAction;
    ExtendReleaseList::addToReleaseListAndRetain(this, node);
    node->CombineGameObject(obj);
    node->StopAllActions();
    if (isloop) {
        node->RunAction(action);
        return;
    }
    const Engine::Weak<ZqBehaviour> owner(this);
    const Engine::Weak<CCNode> weakNode(node);
    const auto finish = Engine::New<CCCallFunc>([owner, weakNode] {
        const Engine::Ref<CCNode> done = weakNode.Lock();
        if (!done) {
            return;
        }
        done->Dispose();
        ExtendReleaseList::removeFromReleaseListAndRelease(Engine::Ref<IReleaseList>(owner.Lock().Get()),
                                                           done);
    });
    node->RunAction(Engine::New<CCSequence>(action, finish));
}

void ZqBehaviour::OnTeardown() {
    ExtendReleaseList::DisposeReleaseList(this);
    _destroyed = true;
}

} // namespace ZqFrame
