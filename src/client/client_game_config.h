#pragma once

#include "core/config/zq_game_config.h"

namespace ZqFrame {

/// The game's settings; it adds nothing yet.
class ZQ_CLASS ClientGameConfig : public ZqGameConfig {
public:
    ZQ_NATIVE static Engine::Ref<ZqGameConfig> bindGameConfig(Priority2);
};

} // namespace ZqFrame
