#pragma once

#include "host/application.h"
#include "platform_bridge/android/android_library.h"
#include "platform_bridge/android/listener_proxy.h"

#include <string>

namespace kp::src::firebase {

/// The platform's side of `FirebaseTool`: push registration, remote configuration and event logging.
class ZQ_CLASS FirebaseInterface : public Engine::Object {
public:
    virtual std::string getPushData() = 0;
    ZQ_NAME("register") virtual void Register() = 0;
    virtual void loadRemoteConfig() = 0;
    virtual void logEvent(const std::string& evtName, const std::string& param) = 0;
};

} // namespace kp::src::firebase

namespace kp::src::firebase::android {

/// The library's registration, remote-configuration and push-message answers, raised as their events.
class ZQ_CLASS FirebaseAndroidListener : public kp::ListenerProxy {
public:
    FirebaseAndroidListener();
};

/// Over the library's `FirebaseBridge` singleton; every operation but `getPushData` makes sure the listener
/// is installed first.
class ZQ_CLASS FirebaseInterfaceAndroid : public FirebaseInterface {
public:
    static inline const std::string ANDROID_CLASS =
        "com.quenvo.proxysdkandroidlibrary.firebase.FirebaseBridge";
    /// Where the activity is read from.
    static inline const std::string PLAYER_CLASS = kp::AndroidLibrary::PlayerClass;

    /// Always "": the push token is not read on this side.
    std::string getPushData() override { return ""; }
    void Register() override;
    void loadRemoteConfig() override;
    void logEvent(const std::string& evtName, const std::string& param) override;

private:
    kp::AndroidLibrary bridge{
        ANDROID_CLASS,
        {"isSetFirebaseListener", "setFirebaseListener", &kp::AndroidLibrary::Make<FirebaseAndroidListener>}};
};

} // namespace kp::src::firebase::android

namespace kp::src::firebase::ios {

/// The iPhone's side, without its native counterpart here: nothing happens.
class ZQ_CLASS FirebaseInterfaceIOS : public FirebaseInterface {
public:
    std::string getPushData() override { return ""; }
    void Register() override {}
    void loadRemoteConfig() override {}
    void logEvent(const std::string&, const std::string&) override {}
};

} // namespace kp::src::firebase::ios

namespace kp::src::firebase {

/// Push registration, remote configuration and event logging for the bridge's "FIREBASE_" names.
class ZQ_CLASS FirebaseTool : public Engine::Object {
public:
    FirebaseTool();
    ZQ_NATIVE explicit FirebaseTool(Engine::RuntimePlatform platform);

    ZQ_PROPERTY static Engine::Ref<FirebaseTool> getInstance();

    /// "" on every platform.
    std::string getPushData();
    /// Answers with the event "FIREBASE_REGISTER".
    ZQ_NAME("register") void Register();
    /// Answers with the event "FIREBASE_LOAD_REMOTE_CONFIG".
    void loadRemoteConfig();
    void logEvent(const std::string& evtName, const std::string& param);

private:
    Engine::Ref<FirebaseInterface> _api;
};

} // namespace kp::src::firebase
