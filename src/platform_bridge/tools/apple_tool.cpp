#include "platform_bridge/tools/apple_tool.h"

#include "platform_bridge/core/lazy_instance.h"
#include "platform_bridge/core/proxy_sdk.h"

namespace kp::src::apple {

void AppleLoginInterfaceIos::appleLoginHandler(const std::string& param) {
    kp::ProxySDK::getInstance()->DispatchEvent("APPLE_LOGIN", param);
}

} // namespace kp::src::apple

namespace kp {

AppleTool::AppleTool() : AppleTool(Engine::Application::Platform()) {}

AppleTool::AppleTool(Engine::RuntimePlatform platform) : _platform(platform) {
    if (platform == Engine::RuntimePlatform::IOS) {
        appleLoginInterfaceIos = Engine::New<src::apple::AppleLoginInterfaceIos>();
    }
}

Engine::Ref<AppleTool> AppleTool::getInstance() {
    return SingleInstance<AppleTool>();
}

Engine::Ref<src::apple::AppleLoginInterfaceIos> AppleTool::GetAppleLoginInterfaceIos() {
    if (!appleLoginInterfaceIos && _platform == Engine::RuntimePlatform::IOS) {
        appleLoginInterfaceIos = Engine::New<src::apple::AppleLoginInterfaceIos>();
    }
    return appleLoginInterfaceIos;
}

} // namespace kp
