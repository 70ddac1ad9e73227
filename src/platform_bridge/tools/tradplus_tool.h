#pragma once

#include "host/application.h"
#include "platform_bridge/android/android_library.h"
#include "platform_bridge/android/listener_proxy.h"
#include "runtime/delegate.h"

#include <string>

namespace kp::src::tradplus {

/// The platform's side of `TradPlusTool`, the rewarded-ad service. The ad's answers come as the
/// "TRADPLUS_" events.
class ZQ_CLASS TradPlusInterface : public Engine::Object {
public:
    virtual bool isReady() = 0;
    virtual void showAd(const std::string& sceneId) = 0;
    virtual void confirmUWSAd(const std::string& sceneId) = 0;
    /// json: the ad unit id, the channel and the player's id.
    virtual void createAndLoadRewardedAd(const std::string& json) = 0;
    virtual void loadAd() = 0;
    virtual void testUI() = 0;
};

} // namespace kp::src::tradplus

namespace kp::src::tradplus::android {

/// The library's ad answers, raised as the "TRADPLUS_" events, each followed by a line on the bridge log.
class ZQ_CLASS TradplusAndroidListener : public kp::ListenerProxy {
public:
    TradplusAndroidListener();
};

/// Over the library's `TradPlusBridge` singleton; every operation makes sure the listener is installed
/// first.
class ZQ_CLASS TradPlusAndroid : public TradPlusInterface {
public:
    static inline const std::string TRADPLUS_BRIDGE_CLASS =
        "com.quenvo.proxysdkandroidlibrary.tradplus.TradPlusBridge";

    bool isReady() override;
    void showAd(const std::string& sceneId) override;
    void confirmUWSAd(const std::string& sceneId) override;
    void createAndLoadRewardedAd(const std::string& json) override;
    void loadAd() override;
    void testUI() override;

private:
    kp::AndroidLibrary tradplusBridge{
        TRADPLUS_BRIDGE_CLASS,
        {"isSetTradPlusListener", "setTradPlusListener", &kp::AndroidLibrary::Make<TradplusAndroidListener>}};
};

} // namespace kp::src::tradplus::android

namespace kp::src::tradplus::ios {

/// Where the iPhone's native side would raise the ad's answers; nothing here calls them.
class ZQ_CLASS TradPlusIosListener : public Engine::Object {
public:
    using LoadAdSuccHandler = Engine::Delegate<void(std::string)>;
    using LoadAdFailHandler = Engine::Delegate<void()>;
    using CloseAdHandler = Engine::Delegate<void()>;
    using ShowAdHandler = Engine::Delegate<void()>;
    using ClickAdHandler = Engine::Delegate<void(std::string)>;
    using RewardAdHandler = Engine::Delegate<void()>;
    using EcpmAdHandler = Engine::Delegate<void(std::string)>;

    static void loadAdSuccHandler(const std::string& resultString);
    static void loadAdFailHandler();
    static void closeAdHandler();
    static void showAdHandler();
    static void clickAdHandler(const std::string& resultString);
    static void rewardAdHandler();
    static void ecpmAdHandler(const std::string& resultString);
};

/// The iPhone's side, without its native counterpart here: no ad is ever ready.
class ZQ_CLASS TradPlusIOS : public TradPlusInterface {
public:
    TradPlusIOS();

    bool isReady() override { return false; }
    void showAd(const std::string&) override {}
    void confirmUWSAd(const std::string&) override {}
    void createAndLoadRewardedAd(const std::string& json) override;
    void loadAd() override {}
    void testUI() override {}

private:
    /// Nothing sets it here.
    Engine::Ref<TradPlusIosListener> _listener;
};

} // namespace kp::src::tradplus::ios

namespace kp::src::tradplus {

/// Rewarded ads for the bridge's "TRADPLUS_" names. An ad is shown or rewarded only when the platform's
/// service says so through its events; without one, nothing is ever ready.
class ZQ_CLASS TradPlusTool : public Engine::Object {
public:
    TradPlusTool();
    ZQ_NATIVE explicit TradPlusTool(Engine::RuntimePlatform platform);

    ZQ_PROPERTY static Engine::Ref<TradPlusTool> getInstance();

    bool isReady();
    void showAd(const std::string& sceneId);
    void confirmUWSAd(const std::string& sceneId);
    void createAndLoadRewardedAd(const std::string& json);
    void loadAd();
    void testUI();

private:
    Engine::Ref<TradPlusInterface> _api;
};

} // namespace kp::src::tradplus
