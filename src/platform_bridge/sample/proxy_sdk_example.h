#pragma once

#include "runtime/object.h"

#include <string>

namespace proxy {

/// A sample driver of the bridge: it runs most actions, queries and events with example values and writes
/// what it sees to the bridge's log. It stands as the reference for the calling patterns and as a test panel
/// for developers; nothing in the game calls it. Its listeners are its own methods, so registering an
/// operation again replaces a listener with an equal one.
class ZQ_CLASS ProxySDKExample : public Engine::Object {
public:
    static inline const std::string RESULT_SUCCESS = "success";
    static inline const std::string RESULT_FAILED = "failed";
    static inline const std::string RESULT_CANCELED = "canceled";

    /// The current UTC time as whole milliseconds since 1970, in decimal.
    static std::string GetTimeStamps();
    /// The local time as whole seconds since 1970, in decimal.
    static std::string GetTimeStamp();

    void showMacAddress();
    void showAppVersion();
    void showChannelId();
    void showUUID();
    void showTimeZone();
    void showSystemLanguage();
    void showTaDistinctId();
    void getPushData();
    void getDeeplinkData();
    void notchScreenData();
    void adjustGetId();
    void notificationEnable();
    void tradplusIsReady();

    void halfwaylink();
    void netStateChange();
    void vibrator();
    void facebookLogin();
    void facebookShare();
    void facebookGetRequestId();
    void appleLogin();
    void firebaseRegister();
    void firebaseLoadRemoteConfig();
    /// Listens to the seven ad events, then asks for an ad.
    void tradplusCreateAndLoadAd();

    void openStore();
    void openStoreFB();
    void openStoreMessenger();
    /// Ten random letters and digits to the clipboard.
    void copyText();
    void inappReview();
    void openFansURL();
    void test();
    void goSetNotification();
    void facebookLogout();
    /// Only with the messenger app installed.
    void messagerShare();
    /// Only with the Facebook app installed.
    void systemShareTypeFB();
    void systemShare();
    /// One event of each kind but the plain one.
    void facebookTrack();
    void adjustEvent();
    void adjustPurchase();
    void adjsutSetPushToken();
    /// Always sends milliseconds.
    void shushuCalibrateTime();
    void shushuUserSet();
    void shushuUserSetOnce();
    void shushuLogin();
    void shushuSetProperties();
    void shushuTrack();
    void aihelpUpdateLanguage();
    void aihelpUpdateUserinfo();
    void aihelpShowConvasation();
    void aihelpShowFaq();
    void aihelpShowAllFaq();
    void aihelpShowOperator();
    void firebaseTractEvent();
    void tradplusShowAd();
    void tradplusConfirmUWSAd();

private:
    void OnHalfwayLink(std::string payload);
    void OnNetState(std::string payload);
    void OnVibrator(std::string payload);
    void OnFacebookLogin(std::string payload);
    void OnFacebookShare(std::string payload);
    void OnRequestId(std::string payload);
    void OnAppleLogin(std::string payload);
    void OnFirebaseRegister(std::string payload);
    void OnRemoteConfig(std::string payload);
    void OnAdLoaded(std::string payload);
    void OnAdFailed(std::string payload);
    void OnAdClosed(std::string payload);
    void OnAdShown(std::string payload);
    void OnAdClicked(std::string payload);
    void OnAdRewarded(std::string payload);
    void OnAdEcpm(std::string payload);

    /// Writes the share record and sends it with the action.
    void Share(const std::string& action);
};

} // namespace proxy
