#pragma once

#include "runtime/delegate.h"
#include "scene/engine_object.h"

#include <string>
#include <type_traits>

namespace ZqFrame {

/// What a typed load calls back with: the asset, none when the load failed, and the bundle path.
using AssetLoadCallback = Engine::Delegate<void(Engine::Ref<Engine::EngineObject>, std::string)>;

/// The same for a load of an asset of type T. Of the engine's object base it is `AssetLoadCallback`.
template <class T>
using AssetLoadCallbackOf = Engine::Delegate<void(Engine::Ref<T>, std::string)>;

/// A typed callback as one that takes any asset, for a load that hands it a T or none. It keeps the typed
/// callback's target, so that it is skipped once that target has been destroyed.
template <class T>
AssetLoadCallback Untyped(const AssetLoadCallbackOf<T>& callback) {
    if constexpr (std::is_same_v<T, Engine::EngineObject>) {
        return callback;
    } else {
        if (!callback) {
            return {};
        }
        return AssetLoadCallback(callback.Target(),
                                 [callback](Engine::Ref<Engine::EngineObject> asset, std::string path) {
                                     callback(asset.template As<T>(), std::move(path));
                                 });
    }
}

} // namespace ZqFrame
