#pragma once

#include "bundle/asset.h"
#include "scene/component.h"

namespace ZqLua {

/// Carries protocol descriptor texts for the scripts, set with the content.
class ZQ_CLASS PBCHolder final : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::TextAsset>> pbc_files;
};

} // namespace ZqLua
