#pragma once

#include "bundle/bundle.h"
#include "runtime/bytes.h"
#include "runtime/delegate.h"
#include "scene/behaviour.h"

#include <optional>

namespace ZqPlugins {

/// The outcome of one file read by an `AssetBundleLoader`.
class ZQ_CLASS AssetBundleLoadState final : public Engine::Object {
public:
    /// The file's bytes, none on failure, and the error text.
    Engine::Delegate<void(std::optional<Engine::Bytes>, std::string), struct AssetBundleLoadedTag> OnLoadedCB;

    ZQ_PROPERTY bool IsDone() const { return _isDone; }
    ZQ_PROPERTY const std::string& Error() const { return _error; }
    ZQ_PROPERTY void SetError(std::string error) {
        _error = std::move(error);
        _isDone = true;
    }
    ZQ_PROPERTY const Engine::Ref<Engine::Bundle>& AssetBundle() const { return _bundle; }
    ZQ_PROPERTY void SetAssetBundle(Engine::Ref<Engine::Bundle> bundle) {
        _bundle = std::move(bundle);
        _isDone = true;
    }
    ZQ_NATIVE void SetLoadResult(Engine::Ref<Engine::Bundle> bundle, std::string error) {
        _bundle = std::move(bundle);
        _error = std::move(error);
        _isDone = true;
    }

private:
    bool _isDone = false;
    std::string _error;
    Engine::Ref<Engine::Bundle> _bundle;
};

/// Reads one file through the engine's URL loader and hands its bytes back in a later frame.
class ZQ_CLASS AssetBundleLoader : public Engine::ScriptBehaviour {
public:
    /// Set the state's callback before the next frame.
    Engine::Ref<AssetBundleLoadState> LoadAssetBundleAsync(const std::string& url);
    /// The read itself: the outcome goes into the state, then to its callback.
    Engine::Steps LoadAsync(Engine::Ref<AssetBundleLoadState> abLoadState, std::string url);
};

} // namespace ZqPlugins
