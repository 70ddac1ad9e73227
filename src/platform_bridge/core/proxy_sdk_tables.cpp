/*
 * Maps the names that scripts send to calls of the service tools, through three lookup tables:
 * actions, text queries and flag queries. An action comes from ProxySDK::AddEvent to doAction,
 * which logs it, checks the arguments its row requires and runs the row. A query goes through
 * getParam or getBool straight to its row, and the answer is handed back. The tables are built at
 * first use, do not change afterwards and hold plain function pointers. The two flag queries about
 * installed apps go back through the process's bridge to a text query.
 */
#include "platform_bridge/core/proxy_sdk_tables.h"

#include "host/application.h"
#include "platform_bridge/core/proxy_sdk.h"
#include "platform_bridge/core/proxy_sdk_types.h"
#include "platform_bridge/core/secret_mask.h"
#include "platform_bridge/tools/adjust_tool.h"
#include "platform_bridge/tools/aihelp_tool.h"
#include "platform_bridge/tools/aliyun_tool.h"
#include "platform_bridge/tools/apple_tool.h"
#include "platform_bridge/tools/facebook_tool.h"
#include "platform_bridge/tools/firebase_tool.h"
#include "platform_bridge/tools/native_tool.h"
#include "platform_bridge/tools/ta_tool.h"
#include "platform_bridge/tools/tradplus_tool.h"

#include <charconv>

namespace kp {
namespace {

using Adjust = src::adjust::AdjustTool;
using Firebase = src::firebase::FirebaseTool;
using TradPlus = src::tradplus::TradPlusTool;
using Act = ProxySDKActionType;
using Param = ProxySDKParamType;
using Text = const std::string&;

/// "1" and the like count as true; a text that is not a whole decimal number counts as false.
bool IsNonZero(const std::string& answer) {
    // from_chars reads an optional minus sign and decimal digits. It skips no leading blank and
    // takes no plus sign, so " 1" and "+1" count as false while "-1" counts as true.
    long long value = 0;
    const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), value);
    // Each condition rules out a different text: "" and a number too large for long long give an
    // error, "1x" stops one character early, and "0" parses but is zero. "1" passes all three.
    return error == std::errc() && end == answer.data() + answer.size() && value != 0;
}

/// Asks the process's bridge whether the package, or on the iPhone the address scheme, is installed.
bool IsInstalled(const std::string& android, const std::string& iPhone) {
    // Any platform other than the iPhone is asked with the package name.
    const bool onIPhone = Engine::Application::Platform() == Engine::RuntimePlatform::IOS;
    // The text query calls NativeTool::checkAppInstall, and its answer is read as a number: "1"
    // makes the flag true, "0" or "" makes it false.
    return IsNonZero(ProxySDK::getInstance()->SDKParam->getParam(std::string(Param::CHECK_APP_INSTALL),
                                                                 onIPhone ? iPhone : android));
}

} // namespace

// A new action needs a name in ProxySDKActionType and a row here. Set needsStr or needsJson only
// where the tool cannot do without the text, because doAction drops the call without notice when
// it is empty. The fields of a row must be written in their declared order (needsStr, needsJson,
// secretStr, run), as C++ demands of designated initializers.
const std::unordered_map<std::string_view, ProxySDKAction::Row>& ProxySDKAction::Rows() {
    // The keys are views of string constants, which live as long as the process. The lambdas
    // capture nothing, which is what lets them convert to the row's function pointer. Each one
    // fetches its tool when it runs, so building the table touches no tool. A name listed twice
    // would keep just one of its rows, with no error.
    static const std::unordered_map<std::string_view, Row> rows = {
        {Act::FACEBOOK_LOGIN, {.run = [](Text, Text) { FacebookTool::getInstance()->login(); }}},
        {Act::FACEBOOK_LOGOUT, {.run = [](Text, Text) { FacebookTool::getInstance()->logout(); }}},
        {Act::FACEBOOK_SHARE,
         {.needsJson = true, .run = [](Text, Text json) { FacebookTool::getInstance()->share(json); }}},
        {Act::MESSAGER_SHARE,
         {.needsJson = true,
          .run = [](Text, Text json) { FacebookTool::getInstance()->messagerShare(json); }}},
        {Act::SYSTEM_SHARE_TYPE_FB,
         {.needsJson = true,
          .run = [](Text, Text json) { FacebookTool::getInstance()->systemShareTypeFB(json); }}},
        {Act::SYSTEM_SHARE,
         {.needsJson = true, .run = [](Text, Text json) { FacebookTool::getInstance()->systemShare(json); }}},
        {Act::FACEBOOK_GET_REQUESTID,
         {.run = [](Text, Text) { FacebookTool::getInstance()->getRequestId(); }}},
        {Act::FACEBOOK_TRACK,
         {.needsStr = true,
          .needsJson = true,
          .run = [](Text str, Text json) { FacebookTool::getInstance()->track(str, json); }}},
        {Act::NATIVE_FB_ADS_DEEP_LINK,
         {.run = [](Text, Text) { FacebookTool::getInstance()->fbAdsDeepLink(); }}},
        {Act::APPLE_LOGIN,
         {.run = [](Text, Text) { AppleTool::getInstance()->GetAppleLoginInterfaceIos(); }}},
        {Act::ADJUST_GET_ADVERTISINGID, {.run = [](Text, Text) { Adjust::getInstance()->getAdjustId(); }}},
        {Act::ADJUST_TRACK_EVENT,
         {.needsStr = true,
          .run = [](Text str, Text json) { Adjust::getInstance()->trackEvent(str, json); }}},
        {Act::ADJUST_TRACK_PURCHASE_EVENT,
         {.needsJson = true,
          .run = [](Text, Text json) { Adjust::getInstance()->trackPurchaseEvent(json); }}},
        {Act::ADJUST_SET_PUSH_NOTIFICATION,
         {.needsStr = true,
          .secretStr = true,
          .run = [](Text str, Text) { Adjust::getInstance()->setPushNotification(str); }}},
        {Act::TA_USERSET,
         {.needsJson = true, .run = [](Text, Text json) { TaTool::getInstance()->userSet(json); }}},
        {Act::TA_USERSETONCE,
         {.needsJson = true, .run = [](Text, Text json) { TaTool::getInstance()->userSetOnce(json); }}},
        {Act::TA_SWITCH_DEBUG_RELEASE,
         {.needsJson = true,
          .run = [](Text, Text json) { TaTool::getInstance()->switchDebugRelease(json); }}},
        {Act::TA_TRACK,
         {.needsStr = true,
          .needsJson = true,
          .run = [](Text str, Text json) { TaTool::getInstance()->track(str, json); }}},
        {Act::TA_SET_SUPERPROPERTIES,
         {.needsJson = true,
          .run = [](Text, Text json) { TaTool::getInstance()->setSuperProperties(json); }}},
        {Act::TA_IDENTIFY,
         {.needsJson = true, .run = [](Text, Text json) { TaTool::getInstance()->identify(json); }}},
        {Act::TA_LOGIN, {.needsStr = true, .run = [](Text str, Text) { TaTool::getInstance()->login(str); }}},
        {Act::TA_CALIBRATE_TIME,
         {.needsStr = true, .run = [](Text str, Text) { TaTool::getInstance()->calibrateTime(str); }}},
        {Act::AIHELP_UPDATE_LANGUAGE,
         {.needsStr = true, .run = [](Text str, Text) { AIHelpTool::getInstance()->updateLanguage(str); }}},
        {Act::AIHELP_UPDATE_USERINFO,
         {.needsJson = true,
          .run = [](Text, Text json) { AIHelpTool::getInstance()->updateUserInfo(json); }}},
        {Act::AIHELP_SHOW_CONVERSATION,
         {.needsJson = true,
          .run = [](Text, Text json) { AIHelpTool::getInstance()->showConversation(json); }}},
        {Act::AIHELP_SHOW_FAQSECTION,
         {.needsJson = true,
          .run = [](Text, Text json) { AIHelpTool::getInstance()->showFAQSection(json); }}},
        {Act::AIHELP_SHOW_ALL_FAQSECTION,
         {.needsJson = true,
          .run = [](Text, Text json) { AIHelpTool::getInstance()->showAllFAQSections(json); }}},
        {Act::AIHELP_SHOW_OPERATION,
         {.needsJson = true, .run = [](Text, Text json) { AIHelpTool::getInstance()->showOperation(json); }}},
        {Act::FIREBASE_REGISTER, {.run = [](Text, Text) { Firebase::getInstance()->Register(); }}},
        {Act::FIREBASE_LOAD_REMOTE_CONFIG,
         {.run = [](Text, Text) { Firebase::getInstance()->loadRemoteConfig(); }}},
        {Act::FIREBASE_TRACT_EVENT,
         {.run = [](Text str, Text json) { Firebase::getInstance()->logEvent(str, json); }}},
        {Act::TRADPLUS_CREATE_AND_LOAD_AD,
         {.needsJson = true,
          .run = [](Text, Text json) { TradPlus::getInstance()->createAndLoadRewardedAd(json); }}},
        {Act::TRADPLUS_LOADAD, {.run = [](Text, Text) { TradPlus::getInstance()->loadAd(); }}},
        {Act::TRADPLUS_SHOWAD,
         {.needsStr = true, .run = [](Text str, Text) { TradPlus::getInstance()->showAd(str); }}},
        {Act::TRADPLUS_CONFIRMUWAD,
         {.needsStr = true, .run = [](Text str, Text) { TradPlus::getInstance()->confirmUWSAd(str); }}},
        {Act::TRADPLUS_TEST_UI, {.run = [](Text, Text) { TradPlus::getInstance()->testUI(); }}},
        {Act::ALIYUN_REPORT, {.run = [](Text str, Text) { AliyunTool::getInstance()->ReportAction(str); }}},
        {Act::OPEN_APPS_IN_STORE,
         {.needsStr = true, .run = [](Text str, Text) { NativeTool::getInstance()->openStore(str); }}},
        {Act::NATIVE_OPEN_STORE,
         {.needsStr = true, .run = [](Text str, Text) { NativeTool::getInstance()->openStore(str); }}},
        {Act::NATIVE_OPEN_STORE_FB, {.run = [](Text, Text) { NativeTool::getInstance()->openStoreFB(); }}},
        {Act::NATIVE_OPEN_STORE_MESSENGER,
         {.run = [](Text, Text) { NativeTool::getInstance()->openStoreMessenger(); }}},
        {Act::NATIVE_HALFWAY_LINK, {.run = [](Text, Text) { NativeTool::getInstance()->halfwayLink(); }}},
        {Act::NATIVE_NET_STATE_CHANGE,
         {.run = [](Text, Text) { NativeTool::getInstance()->netStateChange(); }}},
        {Act::NATIVE_COPY_TEXT,
         {.needsStr = true, .run = [](Text str, Text) { NativeTool::getInstance()->copyText(str); }}},
        {Act::NATIVE_VIBRATOR,
         {.needsStr = true, .run = [](Text str, Text) { NativeTool::getInstance()->vibrator(str); }}},
        {Act::NATIVE_INAPP_REVIEW, {.run = [](Text, Text) { NativeTool::getInstance()->inappReview(); }}},
        {Act::OPEN_FANS_URL,
         {.needsJson = true, .run = [](Text, Text json) { NativeTool::getInstance()->openFansURL(json); }}},
        {Act::CREATE_ALARM, {.run = [](Text, Text json) { NativeTool::getInstance()->createAlarm(json); }}},
        {Act::GOTO_NATIVE_SEETING,
         {.run = [](Text, Text json) { NativeTool::getInstance()->GotoSetting(json); }}},
        {Act::GOTO_NATIVE_SEETING_ACTION,
         {.run = [](Text, Text json) { NativeTool::getInstance()->GotoSettingAction(json); }}},
        {Act::ALERT_GOOGLE_API_TIPS,
         {.run = [](Text, Text json) { NativeTool::getInstance()->alertGoogleApiTips(json); }}},
        {Act::TEST, {.run = [](Text, Text) { NativeTool::getInstance()->test(); }}},
        {Act::GO_SET_NOTIFICATION,
         {.run = [](Text, Text) { NativeTool::getInstance()->goSetNotification(); }}},
        {Act::CHECK_IDFA_ATT_IOS, {.run = [](Text, Text) { NativeTool::getInstance()->checkIDAF(); }}},
        {Act::ALERT_ATT_PERMISSION_IOS,
         {.run = [](Text, Text) { NativeTool::getInstance()->alertAttPermission(); }}},
        {Act::CHECK_NETWORK_ACCESSIBLITY,
         {.run = [](Text, Text) { NativeTool::getInstance()->checkNetworkAccessiblity(); }}},
        {Act::ALERT_NOTIFICATION_PERMISSION,
         {.run = [](Text, Text) { NativeTool::getInstance()->alertNotificationsPermission(); }}},
    };
    // Rows that set neither needsStr nor needsJson pass on even empty texts where they use them:
    // FIREBASE_TRACT_EVENT, ALIYUN_REPORT and CREATE_ALARM are examples. OPEN_APPS_IN_STORE and
    // NATIVE_OPEN_STORE are two names for the same call.
    return rows;
}

// AddEvent calls this after it has registered the listener and released the lock. The caller
// cannot tell from the return whether a row ran: an unknown name, a missing argument and a
// finished call all look alike. An exception from a tool passes through to the caller.
void ProxySDKAction::doAction(const std::string& actionName, const std::string& str,
                              const std::string& json) {
    // The match is exact, letter case included.
    const auto row = Rows().find(actionName);
    // Needed for the log line, which comes before the check for an unknown name, so the test
    // against end() has to be made here as well.
    const bool secret = row != Rows().end() && row->second.secretStr;
    // Written before the checks, so an unknown name or a dropped call still leaves a line.
    // APPLE_LOGIN with two empty texts gives "actionName:APPLE_LOGIN,str:,json:" after the
    // bridge's prefix.
    ProxySDK::Log("actionName:" + actionName + ",str:" + (secret ? SecretMask::Masked(str) : str) +
                  ",json:" + json);
    // Names that serve only as events end here: AddEvent has registered the callback, and nothing
    // is started.
    if (row == Rows().end()) {
        return;
    }
    // Only emptiness is tested, not whether json is well formed. FACEBOOK_TRACK requires both
    // texts, so "logEvent" with "" is dropped, while "logEvent" with "{}" goes to the tool.
    if ((row->second.needsStr && str.empty()) || (row->second.needsJson && json.empty())) {
        return;
    }
    // Both texts are handed over and the row uses what it names. TA_LOGIN, for one, ignores json,
    // although the log line has shown it.
    row->second.run(str, json);
}

const std::unordered_map<std::string_view, ProxySDKParam::TextQuery>& ProxySDKParam::Texts() {
    // Answers that are numbers in the tool, such as the keyboard heights, are written as decimal
    // text: a height of 320 becomes "320".
    static const std::unordered_map<std::string_view, TextQuery> rows = {
        {Param::APP_VERSION, [](Text) { return NativeTool::getInstance()->getAppVersion(); }},
        {Param::UUID, [](Text) { return NativeTool::getInstance()->getUUID(); }},
        {Param::CHANNEL_ID, [](Text) { return NativeTool::getInstance()->getChannelId(); }},
        {Param::TIME_ZONE, [](Text) { return NativeTool::getInstance()->getTimeZone(); }},
        {Param::LANGUAGE, [](Text) { return NativeTool::getInstance()->getSystemLanguage(); }},
        {Param::MAC_ADDRESS, [](Text) { return NativeTool::getInstance()->getMacAddress(); }},
        {Param::CHECK_APP_INSTALL,
         [](Text param) { return NativeTool::getInstance()->checkAppInstall(param); }},
        {Param::PUSH_DATA, [](Text) { return NativeTool::getInstance()->getPushData(); }},
        {Param::DEEPLINK_DATA, [](Text) { return NativeTool::getInstance()->getDeeplinkData(); }},
        {Param::NOTCH_SCREEN_DATA, [](Text) { return NativeTool::getInstance()->notchScreenData(); }},
        {Param::GET_DEVICE_INFOS, [](Text) { return NativeTool::getInstance()->getDeviceInfos(); }},
        {Param::GET_KEYBOARD_HEIGHT,
         [](Text) { return std::to_string(NativeTool::getInstance()->getKeyboardHeight()); }},
        {Param::GET_KEYBOARD_HEIGHT_NATIVE,
         [](Text) { return std::to_string(NativeTool::getInstance()->getVirtualKeyboardHeight()); }},
        {Param::GET_ATT_STATUS_IOS,
         [](Text) { return std::to_string(NativeTool::getInstance()->getATTStatus()); }},
        {Param::TA_GET_DISTINCT_ID, [](Text) { return TaTool::getInstance()->getDistinctId(); }},
        {Param::TA_SWITCH_DEBUG_RELEASE,
         [](Text param) {
             // A command under a query's name: it makes the switch and has no answer to give.
             // Unlike the action of the same name, it passes on an empty text too.
             TaTool::getInstance()->switchDebugRelease(param);
             // The type must be spelled out. With a bare "" the lambda would return a const char*,
             // and it would no longer convert to TextQuery.
             return std::string();
         }},
        {Param::FIREBASE_TOKEN, [](Text) { return Firebase::getInstance()->getPushData(); }},
        {Param::ADJUST_ID, [](Text) { return Adjust::getInstance()->getAdjustId(); }},
    };
    return rows;
}

// Kept apart from the text queries, so a name is answered only by its own method: getParam with
// "TRADPLUS_IS_READY" gives "", and getBool with "APP_VERSION" gives false.
const std::unordered_map<std::string_view, ProxySDKParam::FlagQuery>& ProxySDKParam::Flags() {
    // The two install rows give the Android package first and the iPhone scheme second, the order
    // that IsInstalled takes. A row asks its tool anew at each query, and no answer is kept here.
    static const std::unordered_map<std::string_view, FlagQuery> rows = {
        {Param::CHECK_INSTALL_FB, [] { return IsInstalled("com.facebook.katana", "fb://"); }},
        {Param::CHECK_INSTALL_MESSENGER, [] { return IsInstalled("com.facebook.orca", "fb-messenger://"); }},
        {Param::TRADPLUS_IS_READY, [] { return TradPlus::getInstance()->isReady(); }},
        {Param::NOTIFICATION_ENABLE, [] { return NativeTool::getInstance()->notificationEnable(); }},
        {Param::AIHELP_IN_DIALOG, [] { return AIHelpTool::getInstance()->isInAIHelp(); }},
        {Param::IS_FACEBOOK_LOGINED, [] { return FacebookTool::getInstance()->isFacebookLogined(); }},
    };
    return rows;
}

// The text reaches whichever row is found, but only CHECK_APP_INSTALL and TA_SWITCH_DEBUG_RELEASE
// make use of it. Unlike doAction, a query writes no log line of its own here.
std::string ProxySDKParam::getParam(const std::string& name, const std::string& param) {
    const auto row = Texts().find(name);
    // An unknown name and a row that answers with an empty text look the same to the caller.
    return row == Texts().end() ? "" : row->second(param);
}

// Flag rows take no argument, so the second text has no effect on the answer.
bool ProxySDKParam::getBool(const std::string& name, const std::string&) {
    const auto row = Flags().find(name);
    // The left side must come first: it keeps the end iterator from being dereferenced for an
    // unknown name.
    return row != Flags().end() && row->second();
}

} // namespace kp
