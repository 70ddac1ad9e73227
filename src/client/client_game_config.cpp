/*
 * The game settings join the configuration choice through a Priority2 factory offered during
 * static initialisation, with no explicit call.
 */
#include "client/client_game_config.h"

namespace ZqFrame {
namespace {

[[maybe_unused]] const bool isBound = ConfigBindings<ZqGameConfig>::Offer<Priority2>(
    [] { return ClientGameConfig::bindGameConfig(Priority2()); });

} // namespace

Engine::Ref<ZqGameConfig> ClientGameConfig::bindGameConfig(Priority2) {
    return Engine::New<ClientGameConfig>();
}

} // namespace ZqFrame
