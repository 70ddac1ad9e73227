#include "platform_bridge/tools/adjust_tool.h"

#include "platform_bridge/core/lazy_instance.h"

namespace kp::src::adjust::android {
namespace {

using Engine::JavaObject;
using ContextRef = Engine::Ref<JavaObject>;

constexpr kp::ListenerProxy::Callback AdjustCallbacks[] = {
    {"advertisingIdCallback", "ADJUST_GET_ADVERTISINGID", "advertisingIdCallback:data:"},
    {"getAdjustAttributtionCallback", ""},
};

} // namespace

AdjustAndroidListener::AdjustAndroidListener()
    : ListenerProxy("com.quenvo.proxysdkandroidlibrary.adjust.AdjustListener", AdjustCallbacks) {}

std::string AdjustInterfaceAndroid::getAdvertisingId() {
    return bridge.Ask(std::string(), {}, [](const JavaObject& adjust, const ContextRef&) {
        return adjust.Call<std::string>("getAdjustId");
    });
}

void AdjustInterfaceAndroid::trackEvent(const std::string& key, const std::string& jsonStr) {
    bridge.Do(
        {}, [&](const JavaObject& adjust, const ContextRef&) { adjust.Call("trackEvent", {key, jsonStr}); });
}

void AdjustInterfaceAndroid::trackPurchaseEvent(const std::string& json) {
    bridge.Do(
        {}, [&](const JavaObject& adjust, const ContextRef&) { adjust.Call("trackPurchaseEvent", {json}); });
}

void AdjustInterfaceAndroid::setPushNotification(const std::string& token) {
    bridge.Do({.activity = kp::AndroidLibrary::Activity::Passed},
              [&](const JavaObject& adjust, const ContextRef& ctx) {
                  adjust.Call("setPushNotification", {token, kp::AndroidLibrary::Argument(ctx)});
              });
}

void AdjustInterfaceAndroid::setPurchaseListener(const Engine::Ref<AdjustAndroidListener>& listener) {
    bridge.Do({}, [&](const JavaObject& adjust, const ContextRef&) {
        adjust.Call("setFacebookListener", {Engine::Ref<Engine::JavaProxy>(listener)});
    });
}

} // namespace kp::src::adjust::android

namespace kp::src::adjust {

AdjustTool::AdjustTool() : AdjustTool(Engine::Application::Platform()) {}

AdjustTool::AdjustTool(Engine::RuntimePlatform platform) {
    if (platform == Engine::RuntimePlatform::Android) {
        _api = Engine::New<android::AdjustInterfaceAndroid>();
    } else if (platform == Engine::RuntimePlatform::IOS) {
        _api = Engine::New<ios::AdjustInterfaceIos>();
    }
}

Engine::Ref<AdjustTool> AdjustTool::getInstance() {
    return SingleInstance<AdjustTool>();
}

std::string AdjustTool::getAdjustId() {
    return _api ? _api->getAdvertisingId() : "";
}

void AdjustTool::trackEvent(const std::string& key, const std::string& jsonStr) {
    if (_api) {
        _api->trackEvent(key, jsonStr);
    }
}

void AdjustTool::trackPurchaseEvent(const std::string& json) {
    if (_api) {
        _api->trackPurchaseEvent(json);
    }
}

void AdjustTool::setPushNotification(const std::string& token) {
    if (_api) {
        _api->setPushNotification(token);
    }
}

} // namespace kp::src::adjust
