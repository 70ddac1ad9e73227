#include "platform_bridge/tools/facebook_tool.h"

#include "platform_bridge/core/lazy_instance.h"
#include "platform_bridge/core/proxy_sdk.h"

namespace kp::src::facebook::android {
namespace {

using Engine::JavaObject;
using kp::AndroidLibrary;
using ContextRef = Engine::Ref<JavaObject>;

constexpr kp::ListenerProxy::Callback FacebookCallbacks[] = {
    {"loginCallback", "FACEBOOK_LOGIN"},
    {"shareCallback", "FACEBOOK_SHARE"},
    {"getRequestIdCallback", "FACEBOOK_GET_REQUESTID"},
    {"fbAdsDeepLinkCallback", "NATIVE_FB_ADS_DEEP_LINK"},
};

constexpr AndroidLibrary::Reach Plain{};
constexpr AndroidLibrary::Reach Listening{.listener = true};
constexpr AndroidLibrary::Reach ListeningWithContext{.listener = true,
                                                     .activity = AndroidLibrary::Activity::Needed};

} // namespace

FacebookAndroidListener::FacebookAndroidListener()
    : ListenerProxy("com.quenvo.proxysdkandroidlibrary.facebook.FacebookListener", FacebookCallbacks) {}

void FacebookInterfaceAndroid::login() {
    facebookBridge.Do({.listener = true, .activity = AndroidLibrary::Activity::Passed},
                      [](const JavaObject& facebook, const ContextRef& ctx) {
                          facebook.Call("login", {AndroidLibrary::Argument(ctx)});
                      });
}

void FacebookInterfaceAndroid::Share(std::string_view method, const std::string& json) {
    facebookBridge.Do(ListeningWithContext, [&](const JavaObject& facebook, const ContextRef& ctx) {
        facebook.Call(method, {ctx, json});
    });
}

void FacebookInterfaceAndroid::share(const std::string& json) {
    Share("share", json);
}

void FacebookInterfaceAndroid::logout() {
    facebookBridge.Do(Plain, [](const JavaObject& facebook, const ContextRef&) { facebook.Call("logout"); });
}

void FacebookInterfaceAndroid::getRequestId() {
    facebookBridge.Do(ListeningWithContext, [](const JavaObject& facebook, const ContextRef& ctx) {
        facebook.Call("getRequestId", {ctx});
    });
}

void FacebookInterfaceAndroid::msessagerShare(const std::string& json) {
    Share("shareByMessenger", json);
}

void FacebookInterfaceAndroid::systemShareTypeFB(const std::string& json) {
    Share("shareByFacebook", json);
}

void FacebookInterfaceAndroid::systemShare(const std::string& json) {
    Share("shareBySystem", json);
}

void FacebookInterfaceAndroid::track(const std::string& key, const std::string& json) {
    facebookBridge.Do(
        Plain, [&](const JavaObject& facebook, const ContextRef&) { facebook.Call("track", {key, json}); });
}

bool FacebookInterfaceAndroid::isFacebookLogined() {
    return facebookBridge.Ask(false, Plain, [](const JavaObject& facebook, const ContextRef&) {
        return facebook.Call<bool>("isFacebookLogined");
    });
}

void FacebookInterfaceAndroid::fbAdsDeepLink() {
    facebookBridge.Do(Listening,
                      [](const JavaObject& facebook, const ContextRef&) { facebook.Call("fbAdsDeepLink"); });
}

} // namespace kp::src::facebook::android

namespace kp::src::facebook::ios {

void FacebookInterfaceIos::facebookLoginHandler(const std::string& param) {
    kp::ProxySDK::getInstance()->DispatchEvent("FACEBOOK_LOGIN", param);
}

void FacebookInterfaceIos::fbAdsDeepLinkCallback(const std::string& param) {
    kp::ProxySDK::getInstance()->DispatchEvent("NATIVE_FB_ADS_DEEP_LINK", param);
}

} // namespace kp::src::facebook::ios

namespace kp {

FacebookTool::FacebookTool() : FacebookTool(Engine::Application::Platform()) {}

FacebookTool::FacebookTool(Engine::RuntimePlatform platform) {
    if (platform == Engine::RuntimePlatform::Android) {
        _api = Engine::New<src::facebook::android::FacebookInterfaceAndroid>();
    } else if (platform == Engine::RuntimePlatform::IOS) {
        _api = Engine::New<src::facebook::ios::FacebookInterfaceIos>();
    }
}

Engine::Ref<FacebookTool> FacebookTool::getInstance() {
    return SingleInstance<FacebookTool>();
}

void FacebookTool::login() {
    if (_api) {
        _api->login();
    }
}

void FacebookTool::share(const std::string& json) {
    if (_api) {
        _api->share(json);
    }
}

void FacebookTool::logout() {
    if (_api) {
        _api->logout();
    }
}

void FacebookTool::getRequestId() {
    if (_api) {
        _api->getRequestId();
    }
}

void FacebookTool::messagerShare(const std::string& json) {
    if (_api) {
        _api->msessagerShare(json);
    }
}

void FacebookTool::systemShareTypeFB(const std::string& json) {
    if (_api) {
        _api->systemShareTypeFB(json);
    }
}

void FacebookTool::systemShare(const std::string& json) {
    if (_api) {
        _api->systemShare(json);
    }
}

void FacebookTool::track(const std::string& key, const std::string& json) {
    if (_api) {
        _api->track(key, json);
    }
}

bool FacebookTool::isFacebookLogined() {
    return _api && _api->isFacebookLogined();
}

void FacebookTool::fbAdsDeepLink() {
    if (_api) {
        _api->fbAdsDeepLink();
    }
}

} // namespace kp
