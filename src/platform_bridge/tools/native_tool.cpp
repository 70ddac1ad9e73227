#include "platform_bridge/tools/native_tool.h"

#include "platform_bridge/core/lazy_instance.h"
#include "platform_bridge/core/proxy_sdk.h"

#include <charconv>
#include <cstdint>

namespace kp::src::nativeTool::android {
namespace {

constexpr kp::ListenerProxy::Callback DeviceCallbacks[] = {
    {"halfwayLink", "NATIVE_HALFWAY_LINK"},
    {"netStateChange", "NATIVE_NET_STATE_CHANGE"},
    {"printLogCallback", "LOG_INFO"},
    {"reportLogCallback", "REPORT_LOG"},
    {"intentExtrasMessageCallback", "NATIVE_INTENT_EXTRAS_MESSAGE"},
    {"callbackToOvaneVirtualKeyboardHeight", "NATIVE_VIRTUAL_KEYBOARD_HEIGHT"},
};

} // namespace

SDKAndroidListener::SDKAndroidListener()
    : ListenerProxy("com.quenvo.proxysdkandroidlibrary.core.NativeToolListener", DeviceCallbacks) {}

} // namespace kp::src::nativeTool::android

namespace NativeLibrary::src::android {
namespace {

using Engine::JavaObject;
using kp::AndroidLibrary;
using Activity = AndroidLibrary::Activity;
using ContextRef = Engine::Ref<JavaObject>;

constexpr AndroidLibrary::Reach Plain{};
constexpr AndroidLibrary::Reach WithContext{.activity = Activity::Needed};
constexpr AndroidLibrary::Reach PassingContext{.activity = Activity::Passed};

/// The standard integer parse: blanks around and one sign allowed; anything else gives 0.
std::int32_t ParseCode(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return 0;
    }
    text = text.substr(first, text.find_last_not_of(Blanks) - first + 1);
    if (text.starts_with('+') && !text.substr(1).starts_with('-')) {
        text.remove_prefix(1);
    }
    std::int32_t code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    return error == std::errc() && end == text.data() + text.size() ? code : 0;
}

} // namespace

std::string SDKInterfaceAndroid::Text(std::string_view method, Activity activity, std::string fallback) {
    return bridge.Ask(std::move(fallback), {.activity = activity},
                      [&](const JavaObject& utils, const ContextRef& ctx) {
                          return activity == Activity::None
                                     ? utils.Call<std::string>(method)
                                     : utils.Call<std::string>(method, {AndroidLibrary::Argument(ctx)});
                      });
}

std::string SDKInterfaceAndroid::getVersion() {
    return Text("getAppVersion", Activity::Needed, "1.0.0");
}

std::string SDKInterfaceAndroid::getUDID() {
    return Text("getUDID", Activity::Needed);
}

std::string SDKInterfaceAndroid::getChannelId() {
    return Text("getChannelId", Activity::Needed);
}

std::string SDKInterfaceAndroid::getSystemLanguage() {
    return Text("getSystemLanguage", Activity::Needed);
}

std::string SDKInterfaceAndroid::getTimeZone() {
    return Text("getTimeZone", Activity::Needed);
}

std::string SDKInterfaceAndroid::getMacAddress() {
    return Text("getMacAddress", Activity::Needed);
}

bool SDKInterfaceAndroid::checkPackageInstall(const std::string& packageName) {
    return bridge.Ask(false, WithContext, [&](const JavaObject& utils, const ContextRef& ctx) {
        return utils.Call<bool>("checkPackageExist", {ctx, packageName});
    });
}

std::string SDKInterfaceAndroid::getPushData() {
    return Text("getPushData", Activity::None);
}

std::string SDKInterfaceAndroid::getDeeplinkData() {
    return Text("getDeeplinkData", Activity::None);
}

void SDKInterfaceAndroid::InstallListener() {
    bridge.Do(Plain, [](const JavaObject& utils, const ContextRef&) {
        const bool installed = utils.Call<bool>("isSetListener");
        kp::ProxySDK::Log("checkNativeToolListener");
        if (!installed) {
            utils.Call("setListener", {Engine::Ref<Engine::JavaProxy>(
                                          Engine::New<kp::src::nativeTool::android::SDKAndroidListener>())});
        }
    });
}

void SDKInterfaceAndroid::halfwayLink() {
    InstallListener();
}

void SDKInterfaceAndroid::netStateChange() {
    InstallListener();
}

void SDKInterfaceAndroid::openStore(const std::string& appId) {
    bridge.Do(WithContext, [&](const JavaObject& utils, const ContextRef& ctx) {
        utils.Call("openGooglePlay", {ctx, appId});
    });
}

void SDKInterfaceAndroid::copyText(const std::string& text) {
    bridge.Do(WithContext,
              [&](const JavaObject& utils, const ContextRef& ctx) { utils.Call("copyText", {ctx, text}); });
}

void SDKInterfaceAndroid::vibrator(const std::string& time) {
    nativeBridge.Do(WithContext, [&](const JavaObject& tool, const ContextRef& ctx) {
        const bool vibrated = tool.Call<bool>("vibrator", {ctx, time});
        kp::ProxySDK::getInstance()->DispatchEvent("NATIVE_VIBRATOR", vibrated ? "1" : "0");
    });
}

std::string SDKInterfaceAndroid::notchScreenData() {
    return nativeBridge.Ask(std::string(), WithContext, [](const JavaObject& tool, const ContextRef&) {
        return tool.Call<std::string>("getNotchScreenData");
    });
}

void SDKInterfaceAndroid::inappReview() {
    nativeBridge.Do(WithContext,
                    [](const JavaObject& tool, const ContextRef& ctx) { tool.Call("inAppReview", {ctx}); });
}

void SDKInterfaceAndroid::openFansURL(const std::string& json) {
    nativeBridge.Do(WithContext, [&](const JavaObject& tool, const ContextRef& ctx) {
        tool.Call("openFansUrl", {ctx, json});
    });
}

void SDKInterfaceAndroid::test() {
    nativeBridge.Do(Plain, [](const JavaObject& tool, const ContextRef&) { tool.Call("test"); });
}

bool SDKInterfaceAndroid::notificationEnable() {
    return nativeBridge.Ask(false, WithContext, [](const JavaObject& tool, const ContextRef& ctx) {
        return tool.Call<bool>("isNotificationEnabled", {ctx});
    });
}

void SDKInterfaceAndroid::goSetNotification() {
    nativeBridge.Do(WithContext, [](const JavaObject& tool, const ContextRef& ctx) {
        tool.Call("goSetNotification", {ctx});
    });
}

std::string SDKInterfaceAndroid::getDeviceInfos() {
    return nativeBridge.Ask(std::string(), PassingContext, [](const JavaObject& tool, const ContextRef& ctx) {
        return tool.Call<std::string>("getDeviceInfosAndroid", {AndroidLibrary::Argument(ctx)});
    });
}

void SDKInterfaceAndroid::createAlarm(const std::string& jsonStr) {
    bridge.Do(Plain,
              [&](const JavaObject& utils, const ContextRef&) { utils.Call("createAlarm", {jsonStr}); });
}

void SDKInterfaceAndroid::GotoSettingAction(const std::string& actionSetting) {
    bridge.Do(Plain, [&](const JavaObject& utils, const ContextRef&) {
        utils.Call("GotoSettingAction", {actionSetting});
    });
}

void SDKInterfaceAndroid::GotoSetting(const std::string& packageName) {
    bridge.Do(Plain,
              [&](const JavaObject& utils, const ContextRef&) { utils.Call("GotoSetting", {packageName}); });
}

void SDKInterfaceAndroid::alertGoogleApiTips(const std::string& codeStr) {
    bridge.Do(Plain, [&](const JavaObject& utils, const ContextRef&) {
        utils.Call("alertGoogleApiTips", {ParseCode(codeStr)});
    });
}

int SDKInterfaceAndroid::getKeyboardHeight() {
    return AndroidLibrary::VisibleKeyboardHeight();
}

int SDKInterfaceAndroid::getVirtualKeyboardHeight() {
    return bridge.Ask(0, PassingContext, [](const JavaObject& utils, const ContextRef& ctx) {
        return utils.Call<std::int32_t>("getVirtualKeyboardHeight", {AndroidLibrary::Argument(ctx)});
    });
}

} // namespace NativeLibrary::src::android

namespace NativeLibrary::src::ios {
namespace {

void Raise(const std::string& event, const std::string& param) {
    kp::ProxySDK::getInstance()->DispatchEvent(event, param);
}

} // namespace

void SDKInterfaceIos::fetchHalyLinkHandler(const std::string& param) {
    Raise("NATIVE_HALFWAY_LINK", param);
}

void SDKInterfaceIos::fetchiOSIdfaHandler(const std::string& param) {
    Raise("NATIVE_IOS_IDFA", param);
}

void SDKInterfaceIos::fetchiOSAttStatusHandler(const std::string& param) {
    Raise("ALERT_ATT_PERMISSION_IOS", param);
}

void SDKInterfaceIos::fetchNetStateChangeHandler(const std::string& param) {
    Raise("NATIVE_NET_STATE_CHANGE", param);
}

void SDKInterfaceIos::fetchIntentExtrasMessageHandler(const std::string& param) {
    Raise("NATIVE_INTENT_EXTRAS_MESSAGE", param);
}

void SDKInterfaceIos::fetchFirebaseRemoteMessageHandler(const std::string& param) {
    Raise("FIREBASE_REMOTE_MESSAGE", param);
}

void SDKInterfaceIos::fetchVirtualKeyboardHeightHandler(const std::string& param) {
    Raise("NATIVE_VIRTUAL_KEYBOARD_HEIGHT", param);
}

void SDKInterfaceIos::openStore(const std::string& appId) {
    Engine::Application::OpenURL("https://apps.apple.com/app/id" + appId);
}

void SDKInterfaceIos::vibrator(const std::string& time) {
    kp::ProxySDK::Log("iOS NativeTool vibrator:3-->" + time);
}

int SDKInterfaceIos::getKeyboardHeight() {
    constexpr int height = 0;
    kp::ProxySDK::Log("iOS getKeyboardHeight:height-->" + std::to_string(height));
    return height;
}

} // namespace NativeLibrary::src::ios

namespace kp {

NativeTool::NativeTool() : NativeTool(Engine::Application::Platform()) {}

NativeTool::NativeTool(Engine::RuntimePlatform platform) {
    if (platform == Engine::RuntimePlatform::Android) {
        _api = Engine::New<NativeLibrary::src::android::SDKInterfaceAndroid>();
    } else if (platform == Engine::RuntimePlatform::IOS) {
        _api = Engine::New<NativeLibrary::src::ios::SDKInterfaceIos>();
    }
}

Engine::Ref<NativeTool> NativeTool::getInstance() {
    return SingleInstance<NativeTool>();
}

void NativeTool::Log(const std::string& str) {
    ProxySDK::Log(str);
}

std::string NativeTool::getAppVersion() {
    return _api ? _api->getVersion() : "1.0.0";
}

std::string NativeTool::getUUID() {
    return _api ? _api->getUDID() : "";
}

std::string NativeTool::getChannelId() {
    return _api ? _api->getChannelId() : "";
}

std::string NativeTool::getSystemLanguage() {
    return _api ? _api->getSystemLanguage() : "";
}

std::string NativeTool::getTimeZone() {
    return _api ? _api->getTimeZone() : "";
}

std::string NativeTool::getMacAddress() {
    return _api ? _api->getMacAddress() : "";
}

std::string NativeTool::checkAppInstall(const std::string& packageName) {
    return _api && _api->checkPackageInstall(packageName) ? "1" : "0";
}

std::string NativeTool::getPushData() {
    return _api ? _api->getPushData() : "";
}

std::string NativeTool::getDeeplinkData() {
    return _api ? _api->getDeeplinkData() : "";
}

void NativeTool::halfwayLink() {
    if (_api) {
        _api->halfwayLink();
    }
}

void NativeTool::netStateChange() {
    if (_api) {
        _api->netStateChange();
    }
}

void NativeTool::openStore(const std::string& appId) {
    if (_api) {
        _api->openStore(appId);
    }
}

void NativeTool::openStoreFB() {
    if (_api) {
        _api->openStore(_api->getFBAppId());
    }
}

void NativeTool::openStoreMessenger() {
    if (_api) {
        _api->openStore(_api->getMessengerAppId());
    }
}

void NativeTool::copyText(const std::string& text) {
    if (_api) {
        _api->copyText(text);
    }
}

void NativeTool::vibrator(const std::string& time) {
    if (!_api) {
        Log("iOS NativeTool vibrator:2-->" + time);
        return;
    }
    Log("iOS NativeTool vibrator:1-->" + time);
    _api->vibrator(time);
}

std::string NativeTool::notchScreenData() {
    return _api ? _api->notchScreenData() : "";
}

std::string NativeTool::getDeviceInfos() {
    return _api ? _api->getDeviceInfos() : "";
}

void NativeTool::inappReview() {
    if (_api) {
        _api->inappReview();
    }
}

void NativeTool::openFansURL(const std::string& json) {
    if (_api) {
        _api->openFansURL(json);
    }
}

void NativeTool::createAlarm(const std::string& jsonStr) {
    if (_api) {
        _api->createAlarm(jsonStr);
    }
}

void NativeTool::alertGoogleApiTips(const std::string& codeStr) {
    if (_api) {
        _api->alertGoogleApiTips(codeStr);
    }
}

void NativeTool::GotoSettingAction(const std::string& actionSetting) {
    if (_api) {
        _api->GotoSettingAction(actionSetting);
    }
}

void NativeTool::GotoSetting(const std::string& packageName) {
    if (_api) {
        _api->GotoSetting(packageName);
    }
}

void NativeTool::test() {
    if (_api) {
        _api->test();
    }
}

bool NativeTool::notificationEnable() {
    return _api && _api->notificationEnable();
}

void NativeTool::goSetNotification() {
    if (_api) {
        _api->goSetNotification();
    }
}

void NativeTool::checkIDAF() {
    if (_api) {
        _api->checkIDAF();
    }
}

int NativeTool::getATTStatus() {
    return _api ? _api->getATTStatus() : 0;
}

void NativeTool::alertAttPermission() {
    if (_api) {
        _api->alertAttPermission();
    }
}

int NativeTool::getKeyboardHeight() {
    return _api ? _api->getKeyboardHeight() : 0;
}

int NativeTool::getVirtualKeyboardHeight() {
    return _api ? _api->getVirtualKeyboardHeight() : 0;
}

void NativeTool::checkNetworkAccessiblity() {
    if (_api) {
        _api->checkNetworkAccessiblity();
    }
}

void NativeTool::alertNotificationsPermission() {
    if (_api) {
        _api->alertNotificationsPermission();
    }
}

} // namespace kp
