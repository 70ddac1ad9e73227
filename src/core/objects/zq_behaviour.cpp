#include "core/objects/zq_behaviour.h"

#include "actions/composite/cc_sequence.h"
#include "actions/instant/cc_call_func.h"
#include "actions/nodes/cc_node_rgba.h"
#include "assets/resources/resource_util.h"
#include "render/mesh.h"
#include "render/sprite.h"
#include "render/texture_2d.h"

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

AssetLoadCallback ZqBehaviour::UnlessDestroyed(const AssetLoadCallback& cb) {
    const Engine::Weak<ZqBehaviour> self(this);
    return [self, cb](Engine::Ref<Engine::EngineObject> asset, std::string bundle) {
        const ZqBehaviour* owner = static_cast<const ZqBehaviour*>(self.StoredObject());
        if (owner && !owner->Destroyed()) {
            cb.CallIfSet(std::move(asset), std::move(bundle));
        }
    };
}

Engine::Ref<LoadedAsset> ZqBehaviour::LoadObjectAssetToBehaviour(const std::string& bundlePath,
                                                                 const std::string& assetName,
                                                                 const AssetLoadCallback& cb) {
    return ResourceUtil::LoadAssetToReleaseListObject(bundlePath, assetName, UnlessDestroyed(cb), this);
}

Engine::Ref<LoadedAsset>
ZqBehaviour::LoadSpriteAssetToBehaviour(const std::string& bundlePath, const std::string& assetName,
                                        const AssetLoadCallbackOf<Engine::Sprite>& cb) {
    return ResourceUtil::LoadAssetToReleaseList(bundlePath, assetName, Engine::TypeOf<Engine::Sprite>(),
                                                UnlessDestroyed(Untyped(cb)), this);
}

Engine::Ref<LoadedAsset>
ZqBehaviour::LoadGameObjectAssetToBehaviour(const std::string& bundlePath, const std::string& assetName,
                                            const AssetLoadCallbackOf<Engine::SceneObject>& cb) {
    return ResourceUtil::LoadAssetToReleaseListGameObject(bundlePath, assetName, UnlessDestroyed(Untyped(cb)),
                                                          this);
}

Engine::Ref<LoadedAsset>
ZqBehaviour::LoadTexture2DAssetToBehaviour(const std::string& bundlePath, const std::string& assetName,
                                           const AssetLoadCallbackOf<Engine::Texture2D>& cb) {
    return ResourceUtil::LoadTexture2DAssetToReleaseList(bundlePath, assetName, UnlessDestroyed(Untyped(cb)),
                                                         this);
}

Engine::Ref<LoadedAsset>
ZqBehaviour::LoadTextAssetAssetToBehaviour(const std::string& bundlePath, const std::string& assetName,
                                           const AssetLoadCallbackOf<Engine::TextAsset>& cb) {
    return ResourceUtil::LoadTextAssetAssetToReleaseList(bundlePath, assetName, UnlessDestroyed(Untyped(cb)),
                                                         this);
}

Engine::Ref<LoadedAsset> ZqBehaviour::LoadMeshAssetToBehaviour(const std::string& bundlePath,
                                                               const std::string& assetName,
                                                               const AssetLoadCallbackOf<Engine::Mesh>& cb) {
    return ResourceUtil::LoadMeshAssetToReleaseList(bundlePath, assetName, UnlessDestroyed(Untyped(cb)),
                                                    this);
}

void ZqBehaviour::OnTeardown() {
    ExtendReleaseList::DisposeReleaseList(this);
    _destroyed = true;
}

} // namespace ZqFrame
