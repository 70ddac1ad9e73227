#pragma once

#include "bundle/asset.h"
#include "scene/behaviour.h"

namespace ZqLua {

/// Carries protocol descriptor texts for the scripts, set with the content.
class ZQ_CLASS PBCHolder final : public Engine::ScriptBehaviour {
public:
    std::vector<Engine::Ref<Engine::TextAsset>> pbc_files;
};

} // namespace ZqLua
