#pragma once

#include "host/application.h"
#include "platform_bridge/android/android_library.h"
#include "platform_bridge/android/listener_proxy.h"
#include "runtime/delegate.h"

#include <string>

namespace kp::src::facebook {

/// The platform's side of `kp::FacebookTool`. Every argument is text; the answers come as bridge events.
class ZQ_CLASS FacebookInterface : public Engine::Object {
public:
    virtual void login() = 0;
    virtual void share(const std::string& json) = 0;
    virtual void logout() = 0;
    virtual void getRequestId() = 0;
    virtual void msessagerShare(const std::string& json) = 0;
    virtual void systemShareTypeFB(const std::string& json) = 0;
    virtual void systemShare(const std::string& json) = 0;
    virtual void track(const std::string& key, const std::string& json) = 0;
    virtual bool isFacebookLogined() = 0;
    virtual void fbAdsDeepLink() = 0;
};

} // namespace kp::src::facebook

namespace kp::src::facebook::android {

/// The library's login, share, request-id and ads deep-link answers, raised as their bridge events.
class ZQ_CLASS FacebookAndroidListener : public kp::ListenerProxy {
public:
    FacebookAndroidListener();
};

/// Over the library's `FacebookBridge` singleton. The operations that can answer make sure the listener is
/// installed first.
class ZQ_CLASS FacebookInterfaceAndroid : public FacebookInterface {
public:
    static inline const std::string FACEBOOK_BRIDGE_CLASS =
        "com.quenvo.proxysdkandroidlibrary.facebook.FacebookBridge";

    void login() override;
    void share(const std::string& json) override;
    void logout() override;
    void getRequestId() override;
    void msessagerShare(const std::string& json) override;
    void systemShareTypeFB(const std::string& json) override;
    void systemShare(const std::string& json) override;
    void track(const std::string& key, const std::string& json) override;
    bool isFacebookLogined() override;
    void fbAdsDeepLink() override;

private:
    /// The listener, the activity, then the share method with (activity, json).
    void Share(std::string_view method, const std::string& json);

    kp::AndroidLibrary facebookBridge{
        FACEBOOK_BRIDGE_CLASS,
        {"isSetFacebookListener", "setFacebookListener", &kp::AndroidLibrary::Make<FacebookAndroidListener>}};
};

} // namespace kp::src::facebook::android

namespace kp::src::facebook::ios {

/// The iPhone's side: it starts nothing, since its native counterpart is not part of this system. The static
/// entry points are where that counterpart would answer.
class ZQ_CLASS FacebookInterfaceIos : public FacebookInterface {
public:
    using FacebookLoginHandler = Engine::Delegate<void(std::string)>;
    using FbAdsDeepLinkCallback = Engine::Delegate<void(std::string)>;

    static void facebookLoginHandler(const std::string& param);
    static void fbAdsDeepLinkCallback(const std::string& param);

    void login() override {}
    void share(const std::string&) override {}
    void logout() override {}
    void getRequestId() override {}
    void msessagerShare(const std::string&) override {}
    void systemShareTypeFB(const std::string&) override {}
    void systemShare(const std::string&) override {}
    void track(const std::string&, const std::string&) override {}
    bool isFacebookLogined() override { return false; }
    void fbAdsDeepLink() override {}
};

} // namespace kp::src::facebook::ios

namespace kp {

/// Facebook login, sharing, request ids, app events and the ads deep link for scripts. Results, successes
/// and failures alike, come only as the bridge events "FACEBOOK_LOGIN", "FACEBOOK_SHARE",
/// "FACEBOOK_GET_REQUESTID" and "NATIVE_FB_ADS_DEEP_LINK".
class ZQ_CLASS FacebookTool : public Engine::Object {
public:
    FacebookTool();
    ZQ_NATIVE explicit FacebookTool(Engine::RuntimePlatform platform);

    ZQ_PROPERTY static Engine::Ref<FacebookTool> getInstance();

    void login();
    /// The share texts are share records: title, desc and link.
    void share(const std::string& json);
    void logout();
    void getRequestId();
    void messagerShare(const std::string& json);
    void systemShareTypeFB(const std::string& json);
    void systemShare(const std::string& json);
    /// key: a kind of app event; json: its parameters.
    void track(const std::string& key, const std::string& json);
    bool isFacebookLogined();
    void fbAdsDeepLink();

private:
    Engine::Ref<src::facebook::FacebookInterface> _api;
};

} // namespace kp
