/*
 * Implements the component base: its text form, its actions and its asset loads. Actions and loads
 * go out through the function pointers in `BehaviourHooks`, so this code does not depend on the
 * floors that carry them out. The typed load methods all pass through `LoadToBehaviour`, which
 * wraps the callback and names this component as the owner of the loaded asset. Teardown then
 * releases what the list has gathered.
 */
#include "core/objects/zq_behaviour.h"

#include "core/objects/behaviour_hooks.h"
#include "render/mesh.h"
#include "render/sprite.h"
#include "render/texture_2d.h"
#include "runtime/errors.h"
#include "scene/scene_object.h"

namespace ZqFrame {

std::string ZqBehaviour::ToString() const {
    std::string text = ScriptBehaviour::ToString();
    // Cuts the text at the first bracket together with the character before it: "Panel (Foo)" has
    // the bracket at 6, so erasing from 5 leaves "Panel". A bracket at 0 is left alone, because
    // `bracket - 1` would wrap round and `erase` would throw.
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

namespace {

/// The hook, or an error that names the floor which has not set it.
template <class Hook>
Hook Provided(Hook hook, const char* floor) {
    // Tested at each call rather than once, so a floor may set its hooks at any time before the
    // first use. Without the test an unset hook would be a call through a null pointer.
    if (!hook) {
        throw Engine::InvalidOperationError(std::string("ZqBehaviour needs the ") + floor +
                                            " floor, which has not started");
    }
    return hook;
}

} // namespace

Engine::Ref<ZqAction::CCNode> ZqBehaviour::RunAction(const Engine::Ref<Engine::SceneObject>& obj,
                                                     const Engine::Ref<ZqAction::CCFiniteTimeAction>& action,
                                                     bool isloop) {
    return Provided(BehaviourHooks::hooks.runAction, "actions")(*this, obj, action, isloop);
}

Engine::Ref<ZqAction::CCNodeRGBA>
ZqBehaviour::RunActionRGBA(const Engine::Ref<Engine::SceneObject>& obj,
                           const Engine::Ref<ZqAction::CCFiniteTimeAction>& action, bool isloop) {
    return Provided(BehaviourHooks::hooks.runActionRGBA, "actions")(*this, obj, action, isloop);
}

// Wraps the callback so that a load finishing late does not reach a component that has gone. The
// wrapper holds its own copy of `cb` and only a weak reference to the component, so a pending load
// does not keep the component alive.
AssetLoadCallback ZqBehaviour::UnlessDestroyed(const AssetLoadCallback& cb) {
    const Engine::Weak<ZqBehaviour> self(this);
    return [self, cb](Engine::Ref<Engine::EngineObject> asset, std::string bundle) {
        const ZqBehaviour* owner = static_cast<const ZqBehaviour*>(self.StoredObject());
        // Two cases are covered: the object no longer exists, or it still exists because something
        // refers to it but has been torn down.
        if (owner && !owner->Destroyed()) {
            cb.CallIfSet(std::move(asset), std::move(bundle));
        }
    };
}

Engine::Ref<LoadedAsset> ZqBehaviour::LoadToBehaviour(const std::string& bundlePath,
                                                      const std::string& assetName, const Engine::Type& type,
                                                      const AssetLoadCallback& cb) {
    // The hook receives the guarded callback, never `cb` itself, and `this` as the release list to
    // load into.
    return Provided(BehaviourHooks::hooks.loadAsset, "assets")(bundlePath, assetName, type,
                                                               UnlessDestroyed(cb), this);
}

Engine::Ref<LoadedAsset> ZqBehaviour::LoadObjectAssetToBehaviour(const std::string& bundlePath,
                                                                 const std::string& assetName,
                                                                 const AssetLoadCallback& cb) {
    return LoadToBehaviour(bundlePath, assetName, Engine::TypeOf<Engine::EngineObject>(), cb);
}

Engine::Ref<LoadedAsset>
ZqBehaviour::LoadSpriteAssetToBehaviour(const std::string& bundlePath, const std::string& assetName,
                                        const AssetLoadCallbackOf<Engine::Sprite>& cb) {
    // `type` tells the loader what to look for, and `Untyped` fits the typed callback to the
    // common signature; both must name the same class.
    return LoadToBehaviour(bundlePath, assetName, Engine::TypeOf<Engine::Sprite>(), Untyped(cb));
}

Engine::Ref<LoadedAsset>
ZqBehaviour::LoadGameObjectAssetToBehaviour(const std::string& bundlePath, const std::string& assetName,
                                            const AssetLoadCallbackOf<Engine::SceneObject>& cb) {
    return LoadToBehaviour(bundlePath, assetName, Engine::TypeOf<Engine::SceneObject>(), Untyped(cb));
}

Engine::Ref<LoadedAsset>
ZqBehaviour::LoadTexture2DAssetToBehaviour(const std::string& bundlePath, const std::string& assetName,
                                           const AssetLoadCallbackOf<Engine::Texture2D>& cb) {
    return LoadToBehaviour(bundlePath, assetName, Engine::TypeOf<Engine::Texture2D>(), Untyped(cb));
}

Engine::Ref<LoadedAsset>
ZqBehaviour::LoadTextAssetAssetToBehaviour(const std::string& bundlePath, const std::string& assetName,
                                           const AssetLoadCallbackOf<Engine::TextAsset>& cb) {
    return LoadToBehaviour(bundlePath, assetName, Engine::TypeOf<Engine::TextAsset>(), Untyped(cb));
}

Engine::Ref<LoadedAsset> ZqBehaviour::LoadMeshAssetToBehaviour(const std::string& bundlePath,
                                                               const std::string& assetName,
                                                               const AssetLoadCallbackOf<Engine::Mesh>& cb) {
    return LoadToBehaviour(bundlePath, assetName, Engine::TypeOf<Engine::Mesh>(), Untyped(cb));
}

// `Destroyed` still reads false while the entries are being released, so code run by those
// releases sees the component as not yet torn down.
void ZqBehaviour::OnTeardown() {
    ExtendReleaseList::DisposeReleaseList(this);
    _destroyed = true;
}

} // namespace ZqFrame
