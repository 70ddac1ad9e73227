#include "platform_bridge/sample/proxy_sdk_example.h"

#include "host/application.h"
#include "math/random.h"
#include "platform_bridge/core/proxy_sdk.h"
#include "platform_bridge/core/secret_mask.h"
#include "platform_bridge/sample/payload_json.h"
#include "platform_bridge/sample/payload_records.h"
#include "platform_bridge/tools/native_tool.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>

namespace proxy {
namespace {

using Json = nlohmann::ordered_json;
using kp::ProxySDK;
using Listener = ProxySDK::Listener;

constexpr const char* SampleAppStoreId = "1234567890";
constexpr const char* SampleLink = "https://example.com/pelindra";
constexpr const char* SampleAccount = "10001";
constexpr const char* SampleSceneId = "scene_reward_1";
constexpr const char* SampleAdUnit = "0123456789ABCDEF0123456789ABCDEF";
constexpr const char* SamplePushToken = "push-token-placeholder";
constexpr const char* SampleAdjustToken = "abc123";

void Log(const std::string& text) {
    ProxySDK::Log(text);
}

Engine::Ref<ProxySDK> Bridge() {
    return ProxySDK::getInstance();
}

void Send(const std::string& action, const std::string& str, const std::string& json) {
    Bridge()->AddEvent(action, {}, str, json);
}

void Show(const std::string& label, const std::string& query) {
    Log(label + Bridge()->getParam(query, ""));
}

/// The support record of the sample, as the screens of customer support take it.
AI_Help_Data SupportRecord(std::optional<std::string> storyAndWelcome, int faqId) {
    AI_Help_Data record;
    record.UserId = SampleAccount;
    record.UserName = "player";
    record.vipPoint = 10;
    record.coins = 1000;
    record.level = 5;
    record.loginType = "FACEBOOK";
    record.UserTags = "V4";
    record.PurchaseError = "1001:1002";
    record.storyId = storyAndWelcome;
    record.welcomeMsg = storyAndWelcome;
    record.faqId = faqId;
    return record;
}

void SendSupport(const std::string& action, const std::string& label, const AI_Help_Data& record) {
    const std::string json = ToJson(record);
    Log("AIHelp " + label + " userInfo:" + json);
    Send(action, "", json);
}

/// The members of each kind of app event, in the order of the kinds; texts empty, numbers 0.
Json TrackMembers(const std::string& kind) {
    using Members = std::vector<std::pair<const char*, bool>>;
    static const std::vector<std::pair<std::string, Members>> kinds = {
        {"logAchieveLevelEvent", {{"level", false}}},
        {"logAdClickEvent", {{"adType", false}}},
        {"logCompleteTutorialEvent", {{"contentData", false}, {"contentId", false}, {"success", true}}},
        {"logInitiateCheckoutEvent",
         {{"contentData", false},
          {"contentId", false},
          {"contentType", false},
          {"numItems", true},
          {"paymentInfoAvailable", true},
          {"currency", false},
          {"totalPrice", false}}},
        {"purchaseEvent", {{"currency", false}, {"totalPrice", false}, {"sku", false}}},
        {"logSubscribeEvent", {{"orderId", false}, {"currency", false}, {"price", false}}},
        {"logStartTrialEvent", {{"orderId", false}, {"currency", false}, {"price", false}}},
        {"logSpendCreditsEvent",
         {{"contentData", false}, {"contentId", false}, {"contentType", false}, {"totalValue", false}}},
        {"logSearchEvent",
         {{"contentType", false},
          {"contentData", false},
          {"contentId", false},
          {"searchString", false},
          {"success", true}}},
        {"logRateEvent",
         {{"contentType", false},
          {"contentData", false},
          {"contentId", false},
          {"maxRatingValue", true},
          {"ratingGiven", false}}},
        {"logViewContentEvent",
         {{"contentType", false},
          {"contentData", false},
          {"contentId", false},
          {"currency", false},
          {"price", false}}},
        {"logCompleteRegistrationEvent", {{"registrationMethod", false}}},
        {"logAddToWishlistEvent",
         {{"contentData", false},
          {"contentId", false},
          {"contentType", false},
          {"currency", false},
          {"price", false}}},
        {"logAddToCartEvent",
         {{"contentData", false},
          {"contentId", false},
          {"contentType", false},
          {"currency", false},
          {"price", false}}},
        {"logAddPaymentInfoEvent", {{"success", true}}},
        {"logUnlockAchievementEvent", {{"description", false}}},
    };
    Json members = Json::object();
    for (const auto& [name, list] : kinds) {
        if (name != kind) {
            continue;
        }
        for (const auto& [member, isNumber] : list) {
            members[member] = isNumber ? Json(0) : Json("");
        }
    }
    return members;
}

std::vector<std::string> TrackKinds() {
    return {"logAchieveLevelEvent",
            "logAdClickEvent",
            "logCompleteTutorialEvent",
            "logInitiateCheckoutEvent",
            "purchaseEvent",
            "logSubscribeEvent",
            "logStartTrialEvent",
            "logSpendCreditsEvent",
            "logSearchEvent",
            "logRateEvent",
            "logViewContentEvent",
            "logCompleteRegistrationEvent",
            "logAddToWishlistEvent",
            "logAddToCartEvent",
            "logAddPaymentInfoEvent",
            "logUnlockAchievementEvent"};
}

} // namespace

std::string ProxySDKExample::GetTimeStamps() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return std::to_string((micro + 500) / 1000);
}

std::string ProxySDKExample::GetTimeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto offset = local.tm_gmtoff;
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    return std::to_string((micro + 500'000) / 1'000'000 + offset);
}

void ProxySDKExample::showMacAddress() {
    Show("macAddress:", "MAC_ADDRESS");
}

void ProxySDKExample::showAppVersion() {
    Show("appVersion:", "APP_VERSION");
}

void ProxySDKExample::showChannelId() {
    Show("channelId:", "CHANNEL_ID");
}

void ProxySDKExample::showUUID() {
    Show("uuid:", "UUID");
}

void ProxySDKExample::showTimeZone() {
    Show("timeZone:", "TIME_ZONE");
}

void ProxySDKExample::showSystemLanguage() {
    Show("language:", "LANGUAGE");
}

void ProxySDKExample::showTaDistinctId() {
    Show("distinctId:", "TA_GET_DISTINCT_ID");
}

void ProxySDKExample::getPushData() {
    Show("pushData:", "PUSH_DATA");
}

void ProxySDKExample::getDeeplinkData() {
    Show("deeplinkData:", "DEEPLINK_DATA");
}

void ProxySDKExample::notchScreenData() {
    Show("data:", "NOTCH_SCREEN_DATA");
}

void ProxySDKExample::adjustGetId() {
    Show("ProxySDKExample adjustId:", "ADJUST_ID");
}

void ProxySDKExample::notificationEnable() {
    Log(std::string("isNotificationEnable:") +
        (Bridge()->getBool("NOTIFICATION_ENABLE", "") ? "true" : "false"));
}

void ProxySDKExample::tradplusIsReady() {
    Log(std::string("isReady:") + (Bridge()->getBool("TRADPLUS_IS_READY", "") ? "True" : "False"));
}

void ProxySDKExample::halfwaylink() {
    Bridge()->AddEvent("NATIVE_HALFWAY_LINK", Listener(this, &ProxySDKExample::OnHalfwayLink), "", "");
}

void ProxySDKExample::netStateChange() {
    Bridge()->AddEvent("NATIVE_NET_STATE_CHANGE", Listener(this, &ProxySDKExample::OnNetState), "", "");
}

void ProxySDKExample::vibrator() {
    Bridge()->AddEvent("NATIVE_VIBRATOR", Listener(this, &ProxySDKExample::OnVibrator), "500", "");
}

void ProxySDKExample::facebookLogin() {
    Bridge()->AddEvent("FACEBOOK_LOGIN", Listener(this, &ProxySDKExample::OnFacebookLogin), "", "");
}

void ProxySDKExample::facebookShare() {
    const std::string json =
        ToJson(FacebookShare{"",
                             "\xE6\x81\xAD\xE5\x96\x9C\xE4\xBD\xA0\xE8\xB5\xA2\xE5\xBE\x97"
                             "\xE5\xA4\xA7\xE5\xA5\x96",
                             SampleLink});
    Log("facebook Share:" + json);
    Bridge()->AddEvent("FACEBOOK_SHARE", Listener(this, &ProxySDKExample::OnFacebookShare), "", json);
}

void ProxySDKExample::facebookGetRequestId() {
    Bridge()->AddEvent("FACEBOOK_GET_REQUESTID", Listener(this, &ProxySDKExample::OnRequestId), "", "");
}

void ProxySDKExample::appleLogin() {
    Bridge()->AddEvent("APPLE_LOGIN", Listener(this, &ProxySDKExample::OnAppleLogin), "", "");
}

void ProxySDKExample::firebaseRegister() {
    Bridge()->AddEvent("FIREBASE_REGISTER", Listener(this, &ProxySDKExample::OnFirebaseRegister), "", "");
}

void ProxySDKExample::firebaseLoadRemoteConfig() {
    Bridge()->AddEvent("FIREBASE_LOAD_REMOTE_CONFIG", Listener(this, &ProxySDKExample::OnRemoteConfig), "",
                       "");
}

void ProxySDKExample::tradplusCreateAndLoadAd() {
    const std::pair<const char*, void (ProxySDKExample::*)(std::string)> events[] = {
        {"TRADPLUS_LOAD_AD_SUCC", &ProxySDKExample::OnAdLoaded},
        {"TRADPLUS_LOAD_AD_FAIL", &ProxySDKExample::OnAdFailed},
        {"TRADPLUS_CLOSE_AD", &ProxySDKExample::OnAdClosed},
        {"TRADPLUS_SHOWAD", &ProxySDKExample::OnAdShown},
        {"TRADPLUS_CLICK_AD", &ProxySDKExample::OnAdClicked},
        {"TRADPLUS_AD_REWARD", &ProxySDKExample::OnAdRewarded},
        {"TRADPLUS_AD_ECPM", &ProxySDKExample::OnAdEcpm},
    };
    for (const auto& [event, listener] : events) {
        Bridge()->AddEvent(event, Listener(this, listener), "", "");
    }
    Json request = {{"adUnitId", SampleAdUnit}, {"channel", "iOS"}, {"user_id", SampleAccount}};
    Send("TRADPLUS_CREATE_AND_LOAD_AD", "", request.dump());
}

void ProxySDKExample::openStore() {
    const bool android = Engine::Application::Platform() == Engine::RuntimePlatform::Android;
    Send("NATIVE_OPEN_STORE", android ? "com.facebook.katana" : SampleAppStoreId, "");
}

void ProxySDKExample::openStoreFB() {
    Send("NATIVE_OPEN_STORE_FB", "", "");
}

void ProxySDKExample::openStoreMessenger() {
    Send("NATIVE_OPEN_STORE_MESSENGER", "", "");
}

void ProxySDKExample::copyText() {
    constexpr std::string_view Characters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string text;
    for (int i = 0; i < 10; ++i) {
        text += Characters[Engine::Random::RangeInt(0, static_cast<int>(Characters.size()))];
    }
    Log("newRandom:" + text);
    Send("NATIVE_COPY_TEXT", text, "");
}

void ProxySDKExample::inappReview() {
    Send("NATIVE_INAPP_REVIEW", "", "");
}

void ProxySDKExample::openFansURL() {
    Json page = {{"appFansUrl", "https://www.facebook.com/pelindra"}, {"webFansUrl", "fb://page/1234567890"}};
    Send("OPEN_FANS_URL", "", page.dump());
}

void ProxySDKExample::test() {
    Send("TEST", "", "");
}

void ProxySDKExample::goSetNotification() {
    Send("GO_SET_NOTIFICATION", "", "");
}

void ProxySDKExample::facebookLogout() {
    Send("FACEBOOK_LOGOUT", "", "");
}

void ProxySDKExample::Share(const std::string& action) {
    const std::string json =
        ToJson(FacebookShare{"",
                             "\xE6\x81\xAD\xE5\x96\x9C\xE4\xBD\xA0\xE8\xB5\xA2\xE5\xBE\x97"
                             "\xE5\xA4\xA7\xE5\xA5\x96",
                             SampleLink});
    Log("facebook Share:" + json);
    Send(action, "", json);
}

void ProxySDKExample::messagerShare() {
    if (!Bridge()->getBool("CHECK_INSTALL_MESSENGER", "")) {
        Log("\xE8\xAF\xB7\xE5\xAE\x89\xE8\xA3\x85Messager\xE5\xAE\xA2\xE6\x88\xB7\xE7\xAB\xAF\xEF\xBC\x8C"
            "\xE5\x9C\xA8\xE4\xBD\xBF\xE7\x94\xA8\xE5\x88\x86\xE4\xBA\xAB");
        return;
    }
    Share("MESSAGER_SHARE");
}

void ProxySDKExample::systemShareTypeFB() {
    if (!Bridge()->getBool("CHECK_INSTALL_FB", "")) {
        Log("\xE8\xAF\xB7\xE5\xAE\x89\xE8\xA3\x85"
            "facebook\xE5\xAE\xA2\xE6\x88\xB7\xE7\xAB\xAF\xEF\xBC\x8C\xE5\x9C\xA8\xE4\xBD\xBF\xE7\x94\xA8"
            "\xE5\x88\x86\xE4\xBA\xAB");
        return;
    }
    Share("SYSTEM_SHARE_TYPE_FB");
}

void ProxySDKExample::systemShare() {
    Share("SYSTEM_SHARE");
}

void ProxySDKExample::facebookTrack() {
    for (const std::string& kind : TrackKinds()) {
        Json members = TrackMembers(kind);
        if (kind == "logAchieveLevelEvent") {
            members["level"] = "1";
        } else if (kind == "logAdClickEvent") {
            members["adType"] = "1";
        } else if (kind == "logInitiateCheckoutEvent") {
            members["totalPrice"] = "1.0";
        }
        Send("FACEBOOK_TRACK", kind, members.dump());
    }
}

void ProxySDKExample::adjustEvent() {
    Send("ADJUST_TRACK_EVENT", SampleAdjustToken, "");
}

void ProxySDKExample::adjustPurchase() {
    const std::string json = ToJson(AdjustPurchase{SampleAdjustToken, "1.99", "1.99"});
    Log("adjustPurchase:" + json);
    Send("ADJUST_TRACK_PURCHASE_EVENT", "", json);
}

void ProxySDKExample::adjsutSetPushToken() {
    Send("ADJUST_SET_PUSH_NOTIFICATION", SamplePushToken, "");
}

void ProxySDKExample::shushuCalibrateTime() {
    std::string time = GetTimeStamps();
    if (time.empty()) {
        return;
    }
    constexpr std::size_t SecondsLength = 10;
    if (time.size() == SecondsLength) {
        time = std::to_string(std::stoll(time) * 1000);
    }
    Log("calibrateTime = " + time);
    Send("TA_CALIBRATE_TIME", time, "");
}

void ProxySDKExample::shushuUserSet() {
    const std::string json = ToJson(Channel{Bridge()->getParam("CHANNEL_ID", "")});
    Log("channel:" + json);
    Send("TA_USERSET", "", json);
}

void ProxySDKExample::shushuUserSetOnce() {
    const std::string json = ToJson(Channel{Bridge()->getParam("CHANNEL_ID", "")});
    Log("channel:" + json);
    Send("TA_USERSETONCE", "", json);
}

void ProxySDKExample::shushuLogin() {
    Send("TA_LOGIN", SampleAccount, "");
}

void ProxySDKExample::shushuSetProperties() {
    Properties properties;
    properties.total_spin_times = 12;
    properties.total_pay = 1.99;
    properties.activity_list = {1, 2};
    properties.current_level = 5;
    const std::string json = ToJson(properties);
    Log("channel:" + json);
    Send("TA_SET_SUPERPROPERTIES", "", json);
}

void ProxySDKExample::shushuTrack() {
    Send("TA_TRACK", "invite_click",
         ToJson(Invite{"\xE5\xA5\xBD\xE5\x8F\x8B\xE9\x82\x80\xE8\xAF\xB7 - invite"}));
}

void ProxySDKExample::aihelpUpdateLanguage() {
    Log("AIHelp aihelpUpdateLanguage:zh_CN");
    Send("AIHELP_UPDATE_LANGUAGE", "zh_CN", "");
}

void ProxySDKExample::aihelpUpdateUserinfo() {
    SendSupport("AIHELP_UPDATE_USERINFO", "aihelpUpdateUserinfo", SupportRecord(std::nullopt, 0));
}

void ProxySDKExample::aihelpShowConvasation() {
    SendSupport("AIHELP_SHOW_CONVERSATION", "aihelpShowConvasation", SupportRecord("", 0));
}

void ProxySDKExample::aihelpShowFaq() {
    SendSupport("AIHELP_SHOW_FAQSECTION", "aihelpShowFaq", SupportRecord("", 1));
}

void ProxySDKExample::aihelpShowAllFaq() {
    SendSupport("AIHELP_SHOW_ALL_FAQSECTION", "aihelpShowAllFaq", SupportRecord("", 1));
}

void ProxySDKExample::aihelpShowOperator() {
    SendSupport("AIHELP_SHOW_OPERATION", "aihelpShowOperator", SupportRecord("", 1));
}

void ProxySDKExample::firebaseTractEvent() {
    Send("FIREBASE_TRACT_EVENT", "activity", "");
}

void ProxySDKExample::tradplusShowAd() {
    Send("TRADPLUS_SHOWAD", SampleSceneId, "");
}

void ProxySDKExample::tradplusConfirmUWSAd() {
    Send("TRADPLUS_CONFIRMUWAD", SampleSceneId, "");
}

void ProxySDKExample::OnHalfwayLink(std::string payload) {
    Log("halfwaylink:" + payload);
}

void ProxySDKExample::OnNetState(std::string payload) {
    if (payload == "NATIVE_NET_DISCONNECT") {
        Log("\xE7\xBD\x91\xE7\xBB\x9C\xE6\x96\xAD\xE5\xBC\x80");
    } else if (payload == "NATIVE_NET_MOBILE_CONNECT") {
        Log("4G\xE7\xBD\x91\xE7\xBB\x9C\xE5\xB7\xB2\xE8\xBF\x9E\xE6\x8E\xA5");
    } else if (payload == "NATIVE_NET_WIFI_CONNECT") {
        Log("WIFI\xE7\xBD\x91\xE7\xBB\x9C\xE5\xB7\xB2\xE8\xBF\x9E\xE6\x8E\xA5");
    }
}

void ProxySDKExample::OnVibrator(std::string payload) {
    Log("vibrator:" + payload);
}

void ProxySDKExample::OnFacebookLogin(std::string payload) {
    Log("facebook \xE7\x99\xBB\xE5\xBD\x95\xE5\x9B\x9E\xE8\xB0\x83\xE4\xBA\x86");
    Log("=========> facebook:" + kp::SecretMask::MaskedLogin(payload));
}

void ProxySDKExample::OnFacebookShare(std::string payload) {
    Log(payload);
    if (payload == RESULT_FAILED) {
        Log("\xE5\x88\x86\xE4\xBA\xAB\xE5\xA4\xB1\xE8\xB4\xA5");
    } else if (payload == RESULT_SUCCESS) {
        Log("\xE5\x88\x86\xE4\xBA\xAB\xE6\x88\x90\xE5\x8A\x9F");
    } else if (payload == RESULT_CANCELED) {
        Log("\xE5\x8F\x96\xE6\xB6\x88\xE4\xBA\x86\xE5\x88\x86\xE4\xBA\xAB");
    }
}

void ProxySDKExample::OnRequestId(std::string payload) {
    Log("facebookGetRequestId:param:" + payload);
}

void ProxySDKExample::OnAppleLogin(std::string payload) {
    kp::NativeTool::Log("appleLoginClick:" + kp::SecretMask::MaskedLogin(payload));
}

void ProxySDKExample::OnFirebaseRegister(std::string payload) {
    Log("Firebase register callback:" + payload);
}

void ProxySDKExample::OnRemoteConfig(std::string payload) {
    Log("Firebase loadRemoteConfig callback:" + payload);
}

void ProxySDKExample::OnAdLoaded(std::string payload) {
    Log("TradPlusTool TRADPLUS_LOAD_AD_SUCC: " + payload);
}

void ProxySDKExample::OnAdFailed(std::string payload) {
    Log("TradPlusTool TRADPLUS_LOAD_AD_FAIL: " + payload);
}

void ProxySDKExample::OnAdClosed(std::string payload) {
    Log("TradPlusTool TRADPLUS_CLOSE_AD: " + payload);
}

void ProxySDKExample::OnAdShown(std::string payload) {
    Log("TradPlusTool TRADPLUS_SHOWAD: " + payload);
}

void ProxySDKExample::OnAdClicked(std::string payload) {
    Log("TradPlusTool TRADPLUS_CLICK_AD: " + payload);
}

void ProxySDKExample::OnAdRewarded(std::string payload) {
    Log("TradPlusTool TRADPLUS_AD_REWARD: " + payload);
}

void ProxySDKExample::OnAdEcpm(std::string payload) {
    Log("TradPlusTool TRADPLUS_AD_ECPM: " + payload);
}

} // namespace proxy
