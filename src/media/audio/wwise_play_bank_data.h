#pragma once

#include "scene/scene_object.h"

#include <cstdint>
#include <string>

namespace ZqPlugins {

/// A request for a sound-bank event, which only an installed hook can play.
class ZQ_CLASS WwisePlayBankData final : public Engine::Object {
public:
    Engine::Weak<Engine::SceneObject> gameObject;
    std::string wwise_bankName;
    std::string wwise_eventName;
    std::string wwise_stateGroup;
    std::string wwise_state;
    bool isBackGround = false;
    /// For the hook's own use.
    std::uint32_t iPlayingID = 0;
};

} // namespace ZqPlugins
