/*
 * Runs rewarded ads by handing requests to a platform side and letting the outcomes return
 * separately as bridge events. TradPlusTool picks the side once, in its constructor, and has none
 * on platforms other than Android and iPhone. On Android the requests go through AndroidLibrary to
 * the Java singleton, and the listener's table ties its callbacks to events; the iPhone entry
 * points raise theirs directly through ProxySDK. Only the readiness query answers its caller.
 */
#include "platform_bridge/tools/tradplus_tool.h"

#include "platform_bridge/core/lazy_instance.h"
#include "platform_bridge/core/proxy_sdk.h"

namespace kp::src::tradplus::android {
namespace {

using Engine::JavaObject;
using kp::AndroidLibrary;
using ContextRef = Engine::Ref<JavaObject>;

// Each row ties a Java callback name to the event it raises, so both texts must match the other
// ends exactly. The iPhone entry points raise the same six event names; "TRADPLUS_SHOWAD" has no
// row here and comes only from them.
constexpr kp::ListenerProxy::Callback AdCallbacks[] = {
    {"loadAdSuccCallback", "TRADPLUS_LOAD_AD_SUCC", {}, true},
    {"loadAdFailCallback", "TRADPLUS_LOAD_AD_FAIL", {}, true},
    {"closeAdCallback", "TRADPLUS_CLOSE_AD", {}, true},
    {"clickAdCallback", "TRADPLUS_CLICK_AD", {}, true},
    {"adRewardCallback", "TRADPLUS_AD_REWARD", {}, true},
    {"adEcpmCallback", "TRADPLUS_AD_ECPM", {}, true},
};

constexpr AndroidLibrary::Reach Listening{.listener = true};
// Asks for the activity as well as the listener. loadAd and testUI use it too, though they pass no
// context on to Java.
constexpr AndroidLibrary::Reach ListeningWithContext{.listener = true,
                                                     .activity = AndroidLibrary::Activity::Needed};

} // namespace

TradplusAndroidListener::TradplusAndroidListener()
    : ListenerProxy("com.quenvo.proxysdkandroidlibrary.tradplus.TradPlusListener", AdCallbacks) {}

bool TradPlusAndroid::isReady() {
    return tradplusBridge.Ask(
        false, Listening, [](const JavaObject& ads, const ContextRef&) { return ads.Call<bool>("isReady"); });
}

void TradPlusAndroid::showAd(const std::string& sceneId) {
    tradplusBridge.Do(ListeningWithContext, [&](const JavaObject& ads, const ContextRef& ctx) {
        ads.Call("showAd", {ctx, sceneId});
    });
}

void TradPlusAndroid::confirmUWSAd(const std::string& sceneId) {
    tradplusBridge.Do(Listening,
                      [&](const JavaObject& ads, const ContextRef&) { ads.Call("confirmUWSAd", {sceneId}); });
}

void TradPlusAndroid::createAndLoadRewardedAd(const std::string& json) {
    tradplusBridge.Do(ListeningWithContext, [&](const JavaObject& ads, const ContextRef& ctx) {
        ads.Call("createAndLoadRewardedAd", {ctx, json});
    });
}

void TradPlusAndroid::loadAd() {
    tradplusBridge.Do(ListeningWithContext,
                      [](const JavaObject& ads, const ContextRef&) { ads.Call("loadAd"); });
}

// The Java method is `launchTest`; the other requests have the same name on both sides.
void TradPlusAndroid::testUI() {
    tradplusBridge.Do(ListeningWithContext,
                      [](const JavaObject& ads, const ContextRef&) { ads.Call("launchTest"); });
}

} // namespace kp::src::tradplus::android

namespace kp::src::tradplus::ios {
namespace {

void Raise(const std::string& event, const std::string& text) {
    kp::ProxySDK::getInstance()->DispatchEvent(event, text);
}

} // namespace

void TradPlusIosListener::loadAdSuccHandler(const std::string& resultString) {
    Raise("TRADPLUS_LOAD_AD_SUCC", resultString);
}

void TradPlusIosListener::loadAdFailHandler() {
    Raise("TRADPLUS_LOAD_AD_FAIL", "");
}

void TradPlusIosListener::closeAdHandler() {
    Raise("TRADPLUS_CLOSE_AD", "");
}

void TradPlusIosListener::showAdHandler() {
    Raise("TRADPLUS_SHOWAD", "");
}

void TradPlusIosListener::clickAdHandler(const std::string& resultString) {
    Raise("TRADPLUS_CLICK_AD", resultString);
}

void TradPlusIosListener::rewardAdHandler() {
    Raise("TRADPLUS_AD_REWARD", "");
}

void TradPlusIosListener::ecpmAdHandler(const std::string& resultString) {
    Raise("TRADPLUS_AD_ECPM", resultString);
}

TradPlusIOS::TradPlusIOS() {
    kp::ProxySDK::Log("iOS TradPlusTool TradPlusIOS:1-->");
}

void TradPlusIOS::createAndLoadRewardedAd(const std::string& json) {
    kp::ProxySDK::Log("iOS TradPlusTool createAndLoadRewardedAd:1-->" + json);
}

} // namespace kp::src::tradplus::ios

namespace kp::src::tradplus {
namespace {

/// The platform's name as the engine spells it.
std::string PlatformName(Engine::RuntimePlatform platform) {
    // Indexed by the enum's numeric value, so the order must follow RuntimePlatform and each
    // platform needs an entry: value 1 gives "IOS", and a value of 4 would read past the end.
    constexpr const char* Names[] = {"Android", "IOS", "OSX", "Windows"};
    return Names[static_cast<int>(platform)];
}

} // namespace

TradPlusTool::TradPlusTool() : TradPlusTool(Engine::Application::Platform()) {}

// The digit after `_api:` marks the branch: 1 is written on every platform, then 2 for Android, 3
// for iPhone or 4 for neither. Windows, for example, logs `_api:1-->Windows` and then
// `_api:4-->Windows`. The "iOS" at the front is fixed text and says nothing of the platform.
TradPlusTool::TradPlusTool(Engine::RuntimePlatform platform) {
    const std::string name = PlatformName(platform);
    ProxySDK::Log("iOS TradPlusTool _api:1-->" + name);
    if (platform == Engine::RuntimePlatform::Android) {
        ProxySDK::Log("iOS TradPlusTool _api:2-->" + name);
        _api = Engine::New<android::TradPlusAndroid>();
    } else if (platform == Engine::RuntimePlatform::IOS) {
        ProxySDK::Log("iOS TradPlusTool _api:3-->" + name);
        _api = Engine::New<ios::TradPlusIOS>();
    } else {
        ProxySDK::Log("iOS TradPlusTool _api:4-->" + name);
    }
}

Engine::Ref<TradPlusTool> TradPlusTool::getInstance() {
    return SingleInstance<TradPlusTool>();
}

bool TradPlusTool::isReady() {
    return _api && _api->isReady();
}

void TradPlusTool::showAd(const std::string& sceneId) {
    if (_api) {
        _api->showAd(sceneId);
    }
}

void TradPlusTool::confirmUWSAd(const std::string& sceneId) {
    if (_api) {
        _api->confirmUWSAd(sceneId);
    }
}

// The digit tells the paths apart: 4 means there is no side and the request ends here, 0 that it
// is passed on. On the iPhone a line with 1 follows from TradPlusIOS, and no ad is loaded.
void TradPlusTool::createAndLoadRewardedAd(const std::string& json) {
    if (!_api) {
        ProxySDK::Log("iOS TradPlusTool createAndLoadRewardedAd:4-->" + json);
        return;
    }
    ProxySDK::Log("iOS TradPlusTool createAndLoadRewardedAd:0-->" + json);
    _api->createAndLoadRewardedAd(json);
}

void TradPlusTool::loadAd() {
    if (_api) {
        _api->loadAd();
    }
}

void TradPlusTool::testUI() {
    if (_api) {
        _api->testUI();
    }
}

} // namespace kp::src::tradplus
