#include "core/config/zq_game_config.h"

namespace ZqFrame {
Engine::Ref<ZqGameConfig> ZqGameConfig::Instance() {
    return ConfigBindings<ZqGameConfig>::Instance([] { return bindGameConfig(Priority5()); });
}

void ZqGameConfig::SetInstance(Engine::Ref<ZqGameConfig> config) {
    ConfigBindings<ZqGameConfig>::SetInstance(std::move(config));
}

Engine::Ref<ZqGameConfig> ZqGameConfig::bindGameConfig(PriorityBase) {
    return Engine::New<ZqGameConfig>();
}

} // namespace ZqFrame
