#pragma once

#include "host/application.h"
#include "platform_bridge/android/android_library.h"
#include "platform_bridge/android/listener_proxy.h"

#include <string>

namespace kp::src::adjust {

/// The platform's side of `AdjustTool`, the attribution service.
class ZQ_CLASS AdjustInterface : public Engine::Object {
public:
    virtual std::string getAdvertisingId() = 0;
    /// key: the attribution service's event token.
    virtual void trackEvent(const std::string& key, const std::string& jsonStr) = 0;
    virtual void trackPurchaseEvent(const std::string& json) = 0;
    virtual void setPushNotification(const std::string& token) = 0;
};

} // namespace kp::src::adjust

namespace kp::src::adjust::android {

/// The library's advertising-id answer, raised as "ADJUST_GET_ADVERTISINGID"; its attribution answer is
/// ignored.
class ZQ_CLASS AdjustAndroidListener : public kp::ListenerProxy {
public:
    AdjustAndroidListener();
};

/// Over the library's `AdjustBridge` singleton.
class ZQ_CLASS AdjustInterfaceAndroid : public AdjustInterface {
public:
    static inline const std::string ANDROID_CLASS = "com.quenvo.proxysdkandroidlibrary.adjust.AdjustBridge";

    std::string getAdvertisingId() override;
    void trackEvent(const std::string& key, const std::string& jsonStr) override;
    void trackPurchaseEvent(const std::string& json) override;
    /// The token goes with the activity, an empty one included.
    void setPushNotification(const std::string& token) override;
    /// Installs the listener; nothing in the tool calls it.
    void setPurchaseListener(const Engine::Ref<AdjustAndroidListener>& listener);

private:
    kp::AndroidLibrary bridge{ANDROID_CLASS};
};

} // namespace kp::src::adjust::android

namespace kp::src::adjust::ios {

/// The iPhone's side, without its native counterpart here: nothing happens.
class ZQ_CLASS AdjustInterfaceIos : public AdjustInterface {
public:
    std::string getAdvertisingId() override { return ""; }
    void trackEvent(const std::string&, const std::string&) override {}
    void trackPurchaseEvent(const std::string&) override {}
    void setPushNotification(const std::string&) override {}
};

} // namespace kp::src::adjust::ios

namespace kp::src::adjust {

/// The attribution service for the bridge's "ADJUST_" actions and queries.
class ZQ_CLASS AdjustTool : public Engine::Object {
public:
    AdjustTool();
    ZQ_NATIVE explicit AdjustTool(Engine::RuntimePlatform platform);

    ZQ_PROPERTY static Engine::Ref<AdjustTool> getInstance();

    /// The advertising id, "" without one.
    std::string getAdjustId();
    void trackEvent(const std::string& key, const std::string& jsonStr);
    void trackPurchaseEvent(const std::string& json);
    void setPushNotification(const std::string& token);

private:
    Engine::Ref<AdjustInterface> _api;
};

} // namespace kp::src::adjust
