#pragma once

#include "host/application.h"
#include "platform_bridge/android/android_library.h"

#include <string>

namespace kp {

/// The platform's side of `TaTool`, the analytics service: user properties, events, super-properties,
/// identities and time calibration. It raises no events.
class ZQ_CLASS TaInterface : public Engine::Object {
public:
    virtual void userSet(const std::string& json) = 0;
    virtual void userSetOnce(const std::string& json) = 0;
    virtual void track(const std::string& key, const std::string& json) = 0;
    virtual void setSuperProperties(const std::string& json) = 0;
    virtual void identify(const std::string& id) = 0;
    virtual void login(const std::string& id) = 0;
    /// time: Unix milliseconds in decimal.
    virtual void calibrateTime(const std::string& time) = 0;
    virtual std::string getDistinctId() = 0;
    virtual void switchDebugRelease(const std::string& key) = 0;
};

} // namespace kp

namespace kp::src::ta::android {

/// Over the library's `TaBridge` singleton, which it fetches already when made.
class ZQ_CLASS TaInterfaceAndroid : public kp::TaInterface {
public:
    static inline const std::string ANDROID_CLASS = "com.quenvo.proxysdkandroidlibrary.ta.TaBridge";

    TaInterfaceAndroid();

    void userSet(const std::string& json) override;
    void userSetOnce(const std::string& json) override;
    void track(const std::string& key, const std::string& json) override;
    void setSuperProperties(const std::string& json) override;
    void identify(const std::string& id) override;
    void login(const std::string& id) override;
    void calibrateTime(const std::string& time) override;
    std::string getDistinctId() override;
    void switchDebugRelease(const std::string& key) override;

private:
    void Send(std::string_view method, const Engine::JavaArguments& arguments);

    kp::AndroidLibrary bridge{ANDROID_CLASS};
};

} // namespace kp::src::ta::android

namespace kp::src::ta::ios {

/// The iPhone's side, without its native counterpart here: nothing happens.
class ZQ_CLASS TaInterfaceIos : public kp::TaInterface {
public:
    void userSet(const std::string&) override {}
    void userSetOnce(const std::string&) override {}
    void track(const std::string&, const std::string&) override {}
    void setSuperProperties(const std::string&) override {}
    void identify(const std::string&) override {}
    void login(const std::string&) override {}
    void calibrateTime(const std::string&) override {}
    std::string getDistinctId() override { return ""; }
    void switchDebugRelease(const std::string&) override {}
};

} // namespace kp::src::ta::ios

namespace kp {

/// The analytics service for the bridge's "TA_" actions and queries.
class ZQ_CLASS TaTool : public Engine::Object {
public:
    TaTool();
    ZQ_NATIVE explicit TaTool(Engine::RuntimePlatform platform);

    /// A failure of the first construction is raised again by every later call.
    ZQ_PROPERTY static Engine::Ref<TaTool> getInstance();

    void userSet(const std::string& json);
    void userSetOnce(const std::string& json);
    void track(const std::string& key, const std::string& json);
    void setSuperProperties(const std::string& json);
    void identify(const std::string& id);
    void login(const std::string& id);
    void calibrateTime(const std::string& time);
    std::string getDistinctId();
    void switchDebugRelease(const std::string& key);

private:
    Engine::Ref<TaInterface> _api;
};

} // namespace kp
