/*
 * Static initialisation offers a factory under Priority2; the configuration object is made only
 * when that factory is called.
 */
#include "client/client_app_config.h"

namespace ZqFrame {
namespace {

[[maybe_unused]] const bool isBound =
    ConfigBindings<ZqFrameConfig>::Offer<Priority2>([] { return ClientAppConfig::bindConfig(Priority2()); });

} // namespace

Engine::Ref<ZqFrameConfig> ClientAppConfig::bindConfig(Priority2) {
    return Engine::New<ClientAppConfig>();
}

} // namespace ZqFrame
