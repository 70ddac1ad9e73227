#pragma once

#include "host/application.h"
#include "platform_bridge/android/android_library.h"
#include "platform_bridge/android/listener_proxy.h"
#include "runtime/delegate.h"

#include <string>

namespace kp::src::nativeTool {

/// The device's side of `kp::NativeTool`: facts, store pages, clipboard, vibration, settings pages and the
/// keyboard. Every argument is text.
class ZQ_CLASS SDKInterface : public Engine::Object {
public:
    virtual std::string getVersion() = 0;
    virtual std::string getUDID() = 0;
    virtual std::string getChannelId() = 0;
    virtual std::string getSystemLanguage() = 0;
    virtual std::string getTimeZone() = 0;
    virtual std::string getMacAddress() = 0;
    virtual bool checkPackageInstall(const std::string& packageName) = 0;
    virtual std::string getPushData() = 0;
    virtual std::string getDeeplinkData() = 0;
    virtual void halfwayLink() = 0;
    virtual void openStore(const std::string& appId) = 0;
    virtual std::string getFBAppId() = 0;
    virtual std::string getMessengerAppId() = 0;
    virtual void netStateChange() = 0;
    virtual void copyText(const std::string& text) = 0;
    virtual void vibrator(const std::string& time) = 0;
    virtual std::string notchScreenData() = 0;
    virtual void inappReview() = 0;
    virtual void openFansURL(const std::string& json) = 0;
    virtual void test() = 0;
    virtual bool notificationEnable() = 0;
    virtual void goSetNotification() = 0;
    virtual void checkIDAF() = 0;
    virtual int getATTStatus() = 0;
    virtual void alertAttPermission() = 0;
    virtual void checkNetworkAccessiblity() = 0;
    virtual void alertNotificationsPermission() = 0;
    virtual std::string getDeviceInfos() = 0;
    virtual void createAlarm(const std::string& jsonStr) = 0;
    virtual void GotoSettingAction(const std::string& actionSetting) = 0;
    virtual void GotoSetting(const std::string& packageName) = 0;
    virtual void alertGoogleApiTips(const std::string& codeStr) = 0;
    virtual int getKeyboardHeight() = 0;
    virtual int getVirtualKeyboardHeight() = 0;
};

} // namespace kp::src::nativeTool

namespace kp::src::nativeTool::android {

/// The library's device listener: links, network changes, log and report texts, intent extras and the
/// keyboard's height, each raised as its bridge event.
class ZQ_CLASS SDKAndroidListener : public kp::ListenerProxy {
public:
    SDKAndroidListener();
};

} // namespace kp::src::nativeTool::android

namespace NativeLibrary::src::android {

/// The device functions over two singletons of the SDK library: its utilities (U) and its native tool (N).
class ZQ_CLASS SDKInterfaceAndroid : public kp::src::nativeTool::SDKInterface {
public:
    static inline const std::string ANDROID_UTIL_CLASS =
        "com.quenvo.proxysdkandroidlibrary.util.UtilsFunction";
    static inline const std::string ANDROID_NATIVETOOL_CLASS =
        "com.quenvo.proxysdkandroidlibrary.core.NativeTool";

    std::string getVersion() override;
    std::string getUDID() override;
    std::string getChannelId() override;
    std::string getSystemLanguage() override;
    std::string getTimeZone() override;
    std::string getMacAddress() override;
    bool checkPackageInstall(const std::string& packageName) override;
    std::string getPushData() override;
    std::string getDeeplinkData() override;
    void halfwayLink() override;
    void openStore(const std::string& appId) override;
    std::string getFBAppId() override { return "com.facebook.katana"; }
    std::string getMessengerAppId() override { return "com.facebook.orca"; }
    void netStateChange() override;
    void copyText(const std::string& text) override;
    /// Raises "NATIVE_VIBRATOR" with "1" or "0", as the library answered.
    void vibrator(const std::string& time) override;
    std::string notchScreenData() override;
    void inappReview() override;
    void openFansURL(const std::string& json) override;
    void test() override;
    bool notificationEnable() override;
    void goSetNotification() override;
    void checkIDAF() override {}
    int getATTStatus() override { return 0; }
    void alertAttPermission() override {}
    void checkNetworkAccessiblity() override {}
    void alertNotificationsPermission() override {}
    std::string getDeviceInfos() override;
    void createAlarm(const std::string& jsonStr) override;
    void GotoSettingAction(const std::string& actionSetting) override;
    void GotoSetting(const std::string& packageName) override;
    /// The code goes as a Java int: a text that is no decimal number gives 0.
    void alertGoogleApiTips(const std::string& codeStr) override;
    /// The screen's height less the visible frame of the activity's view.
    int getKeyboardHeight() override;
    int getVirtualKeyboardHeight() override;

private:
    /// Makes sure the device listener exists; its events arrive from then on.
    void InstallListener();
    /// A text of the utilities, with the activity as its one argument unless it takes none.
    std::string Text(std::string_view method, kp::AndroidLibrary::Activity activity,
                     std::string fallback = "");

    kp::AndroidLibrary bridge{ANDROID_UTIL_CLASS};
    kp::AndroidLibrary nativeBridge{ANDROID_NATIVETOOL_CLASS};
};

} // namespace NativeLibrary::src::android

namespace NativeLibrary::src::ios {

/// The iPhone's side: fixed answers, since its native counterpart is not part of this system. The static
/// entry points are where that counterpart would raise its events.
class ZQ_CLASS SDKInterfaceIos : public kp::src::nativeTool::SDKInterface {
public:
    using FetchHalfwayLinkHandler = Engine::Delegate<void(std::string)>;
    using FetchiOSIdfaHandler = Engine::Delegate<void(std::string)>;
    using FetchiOSAttStatusHandler = Engine::Delegate<void(std::string)>;
    using FetchNetStateChangeHandler = Engine::Delegate<void(std::string)>;
    using FetchIntentExtrasMessageHandler = Engine::Delegate<void(std::string)>;
    using FetchFirebaseRemoteMessageHandler = Engine::Delegate<void(std::string)>;
    using FetchVirtualKeyboardHeightHandler = Engine::Delegate<void(std::string)>;

    static void fetchHalyLinkHandler(const std::string& param);
    static void fetchiOSIdfaHandler(const std::string& param);
    static void fetchiOSAttStatusHandler(const std::string& param);
    static void fetchNetStateChangeHandler(const std::string& param);
    static void fetchIntentExtrasMessageHandler(const std::string& param);
    static void fetchFirebaseRemoteMessageHandler(const std::string& param);
    static void fetchVirtualKeyboardHeightHandler(const std::string& param);

    void fetchiOSIdfa() {}

    std::string getVersion() override { return ""; }
    std::string getUDID() override { return ""; }
    std::string getChannelId() override { return "appstore"; }
    std::string getSystemLanguage() override { return ""; }
    std::string getTimeZone() override { return ""; }
    std::string getMacAddress() override { return ""; }
    bool checkPackageInstall(const std::string&) override { return false; }
    std::string getPushData() override { return ""; }
    std::string getDeeplinkData() override { return ""; }
    void halfwayLink() override {}
    /// Opens the App Store page of the app with that numeric id.
    void openStore(const std::string& appId) override;
    std::string getFBAppId() override { return "284882215"; }
    std::string getMessengerAppId() override { return "454638411"; }
    void netStateChange() override {}
    void copyText(const std::string&) override {}
    void vibrator(const std::string& time) override;
    std::string notchScreenData() override { return ""; }
    void inappReview() override {}
    void openFansURL(const std::string&) override {}
    void test() override {}
    bool notificationEnable() override { return false; }
    void goSetNotification() override {}
    void checkIDAF() override {}
    int getATTStatus() override { return 0; }
    void alertAttPermission() override {}
    void checkNetworkAccessiblity() override {}
    void alertNotificationsPermission() override {}
    std::string getDeviceInfos() override { return ""; }
    void createAlarm(const std::string&) override {}
    void GotoSettingAction(const std::string&) override {}
    void GotoSetting(const std::string&) override {}
    void alertGoogleApiTips(const std::string&) override {}
    /// The on-screen keyboard's area, which the engine here never shows: 0.
    int getKeyboardHeight() override;
    int getVirtualKeyboardHeight() override { return 0; }
};

} // namespace NativeLibrary::src::ios

namespace kp {

/// The device's facts and actions for scripts, forwarded to the platform's side. Without one (a platform
/// other than Android and iPhone) each operation answers its default and calls nothing.
class ZQ_CLASS NativeTool : public Engine::Object {
public:
    /// Scripts may read and write it; nothing here consults it.
    static inline bool isDebug = true;

    NativeTool();
    /// With the side of that platform.
    ZQ_NATIVE explicit NativeTool(Engine::RuntimePlatform platform);

    ZQ_PROPERTY static Engine::Ref<NativeTool> getInstance();
    /// The bridge's log.
    static void Log(const std::string& str);

    void Update() {}

    std::string getAppVersion();
    std::string getUUID();
    std::string getChannelId();
    std::string getSystemLanguage();
    std::string getTimeZone();
    std::string getMacAddress();
    /// "1" when the package is installed, else "0".
    std::string checkAppInstall(const std::string& packageName);
    std::string getPushData();
    std::string getDeeplinkData();
    /// Make sure the device listener exists, whose events then arrive.
    void halfwayLink();
    void netStateChange();
    void openStore(const std::string& appId);
    void openStoreFB();
    void openStoreMessenger();
    void copyText(const std::string& text);
    void vibrator(const std::string& time);
    std::string notchScreenData();
    std::string getDeviceInfos();
    void inappReview();
    void openFansURL(const std::string& json);
    void createAlarm(const std::string& jsonStr);
    void alertGoogleApiTips(const std::string& codeStr);
    void GotoSettingAction(const std::string& actionSetting);
    void GotoSetting(const std::string& packageName);
    void test();
    bool notificationEnable();
    void goSetNotification();
    void checkIDAF();
    int getATTStatus();
    void alertAttPermission();
    int getKeyboardHeight();
    int getVirtualKeyboardHeight();
    void checkNetworkAccessiblity();
    void alertNotificationsPermission();

private:
    Engine::Ref<src::nativeTool::SDKInterface> _api;
};

} // namespace kp
