#include "platform_bridge/tools/aliyun_tool.h"

#include "platform_bridge/core/lazy_instance.h"
#include "platform_bridge/core/proxy_sdk.h"

namespace kp::src::aliyun::android {

void AliyunInterfaceAndroid::ReportAction(const std::string& jsonStr) {
    const auto wrapper = bridge.Bridge();
    if (!wrapper) {
        kp::ProxySDK::Log("AliyunInterfaceAndroid bridgeobject != null");
        return;
    }
    kp::ProxySDK::Log("AliyunInterfaceAndroid ReportAction bridgeobject.Call()-->" + jsonStr);
    wrapper->Call("ReportAction", {jsonStr});
}

} // namespace kp::src::aliyun::android

namespace kp {

AliyunTool::AliyunTool() : AliyunTool(Engine::Application::Platform()) {}

AliyunTool::AliyunTool(Engine::RuntimePlatform platform) {
    if (platform == Engine::RuntimePlatform::Android) {
        _api = Engine::New<src::aliyun::android::AliyunInterfaceAndroid>();
        ProxySDK::Log("AliyunTool public AliyunTool() Android");
    } else if (platform == Engine::RuntimePlatform::IOS) {
        _api = Engine::New<src::aliyun::ios::AliyunInterfaceIOS>();
        ProxySDK::Log("AliyunTool public AliyunTool() IOS");
    }
}

Engine::Ref<AliyunTool> AliyunTool::getInstance() {
    return SingleInstance<AliyunTool>();
}

void AliyunTool::ReportAction(const std::string& jsonStr) {
    if (_api) {
        _api->ReportAction(jsonStr);
    }
}

} // namespace kp
