/*
 * Fixes the texts on which scripts and the bridge must agree: action and event names, query names,
 * and kinds of tracked event. The action and query names are the keys of the tables in
 * proxy_sdk_tables.cpp, where the match is exact, so respelling a value here, even an odd one,
 * leaves scripts that send the old text without a row. Action names double as event names, since
 * AddEvent registers its callback under the same text that it then looks up as an action. A name
 * without an action row can still carry an event to its listeners.
 */
#pragma once

#include "reflect/markers.h"

#include <string_view>

namespace kp {

/// The names of the bridge's actions and events; scripts write them as text. The three network states are
/// payloads of "NATIVE_NET_STATE_CHANGE".
class ZQ_CLASS ProxySDKActionType {
public:
    // Runs AppleTool::GetAppleLoginInterfaceIos and needs neither text; the row itself does not
    // check the platform.
    static constexpr std::string_view APPLE_LOGIN = "APPLE_LOGIN";
    static constexpr std::string_view FACEBOOK_LOGIN = "FACEBOOK_LOGIN";
    // Dropped when json is empty, as are MESSAGER_SHARE, SYSTEM_SHARE_TYPE_FB and SYSTEM_SHARE.
    static constexpr std::string_view FACEBOOK_SHARE = "FACEBOOK_SHARE";
    static constexpr std::string_view FACEBOOK_LOGOUT = "FACEBOOK_LOGOUT";
    static constexpr std::string_view MESSAGER_SHARE = "MESSAGER_SHARE";
    static constexpr std::string_view SYSTEM_SHARE_TYPE_FB = "SYSTEM_SHARE_TYPE_FB";
    static constexpr std::string_view SYSTEM_SHARE = "SYSTEM_SHARE";
    static constexpr std::string_view FACEBOOK_GET_REQUESTID = "FACEBOOK_GET_REQUESTID";
    // Needs both str and json.
    static constexpr std::string_view FACEBOOK_TRACK = "FACEBOOK_TRACK";
    // Calls the same getAdjustId as the query ADJUST_ID, but the action hands no value back; the
    // query does.
    static constexpr std::string_view ADJUST_GET_ADVERTISINGID = "ADJUST_GET_ADVERTISINGID";
    // Needs str; json is passed on even when it is empty.
    static constexpr std::string_view ADJUST_TRACK_EVENT = "ADJUST_TRACK_EVENT";
    static constexpr std::string_view ADJUST_TRACK_PURCHASE_EVENT = "ADJUST_TRACK_PURCHASE_EVENT";
    // The one action whose str is masked in the bridge's log.
    static constexpr std::string_view ADJUST_SET_PUSH_NOTIFICATION = "ADJUST_SET_PUSH_NOTIFICATION";
    // The TA actions each insist on a text: TA_LOGIN and TA_CALIBRATE_TIME on str, TA_TRACK on
    // both, the others on json.
    static constexpr std::string_view TA_USERSET = "TA_USERSET";
    static constexpr std::string_view TA_USERSETONCE = "TA_USERSETONCE";
    static constexpr std::string_view TA_TRACK = "TA_TRACK";
    static constexpr std::string_view TA_SET_SUPERPROPERTIES = "TA_SET_SUPERPROPERTIES";
    static constexpr std::string_view TA_IDENTIFY = "TA_IDENTIFY";
    static constexpr std::string_view TA_LOGIN = "TA_LOGIN";
    static constexpr std::string_view TA_CALIBRATE_TIME = "TA_CALIBRATE_TIME";
    // Also the name of a query with the same text. As an action it is dropped without json; as a
    // query it passes its text on even when empty.
    static constexpr std::string_view TA_SWITCH_DEBUG_RELEASE = "TA_SWITCH_DEBUG_RELEASE";
    // Needs str, while the other AIHELP actions need json.
    static constexpr std::string_view AIHELP_UPDATE_LANGUAGE = "AIHELP_UPDATE_LANGUAGE";
    static constexpr std::string_view AIHELP_UPDATE_USERINFO = "AIHELP_UPDATE_USERINFO";
    static constexpr std::string_view AIHELP_SHOW_CONVERSATION = "AIHELP_SHOW_CONVERSATION";
    static constexpr std::string_view AIHELP_SHOW_FAQSECTION = "AIHELP_SHOW_FAQSECTION";
    static constexpr std::string_view AIHELP_SHOW_ALL_FAQSECTION = "AIHELP_SHOW_ALL_FAQSECTION";
    static constexpr std::string_view AIHELP_SHOW_OPERATION = "AIHELP_SHOW_OPERATION";
    static constexpr std::string_view FIREBASE_REGISTER = "FIREBASE_REGISTER";
    static constexpr std::string_view FIREBASE_LOAD_REMOTE_CONFIG = "FIREBASE_LOAD_REMOTE_CONFIG";
    // The row requires nothing, so FirebaseTool::logEvent is called even with empty texts.
    static constexpr std::string_view FIREBASE_TRACT_EVENT = "FIREBASE_TRACT_EVENT";
    // Has no action row: given to AddEvent, it registers the callback and starts nothing.
    static constexpr std::string_view FIREBASE_REMOTE_MESSAGE = "FIREBASE_REMOTE_MESSAGE";
    static constexpr std::string_view NATIVE_HALFWAY_LINK = "NATIVE_HALFWAY_LINK";
    // Handled by FacebookTool, despite its prefix.
    static constexpr std::string_view NATIVE_FB_ADS_DEEP_LINK = "NATIVE_FB_ADS_DEEP_LINK";
    static constexpr std::string_view NATIVE_IOS_IDFA = "NATIVE_IOS_IDFA";
    // Makes the same call as OPEN_APPS_IN_STORE, and both need str. NATIVE_OPEN_STORE_FB and
    // NATIVE_OPEN_STORE_MESSENGER have calls of their own and need no text.
    static constexpr std::string_view NATIVE_OPEN_STORE = "NATIVE_OPEN_STORE";
    static constexpr std::string_view OPEN_APPS_IN_STORE = "OPEN_APPS_IN_STORE";
    static constexpr std::string_view NATIVE_OPEN_STORE_GP = "NATIVE_OPEN_STORE_GP";
    static constexpr std::string_view NATIVE_OPEN_STORE_FB = "NATIVE_OPEN_STORE_FB";
    static constexpr std::string_view NATIVE_OPEN_STORE_MESSENGER = "NATIVE_OPEN_STORE_MESSENGER";
    // An action as well as an event: sending it calls NativeTool::netStateChange.
    static constexpr std::string_view NATIVE_NET_STATE_CHANGE = "NATIVE_NET_STATE_CHANGE";
    static constexpr std::string_view NATIVE_INAPP_REVIEW = "NATIVE_INAPP_REVIEW";
    static constexpr std::string_view GO_SET_NOTIFICATION = "GO_SET_NOTIFICATION";
    static constexpr std::string_view NATIVE_INTENT_EXTRAS_MESSAGE = "NATIVE_INTENT_EXTRAS_MESSAGE";
    static constexpr std::string_view CHECK_IDFA_ATT_IOS = "CHECK_IDFA_ATT_IOS";
    static constexpr std::string_view ALERT_ATT_PERMISSION_IOS = "ALERT_ATT_PERMISSION_IOS";
    // Sent as actions, this and the two names after it are logged and start nothing.
    static constexpr std::string_view NATIVE_NET_DISCONNECT = "NATIVE_NET_DISCONNECT";
    static constexpr std::string_view NATIVE_NET_MOBILE_CONNECT = "NATIVE_NET_MOBILE_CONNECT";
    static constexpr std::string_view NATIVE_NET_WIFI_CONNECT = "NATIVE_NET_WIFI_CONNECT";
    static constexpr std::string_view NATIVE_COPY_TEXT = "NATIVE_COPY_TEXT";
    static constexpr std::string_view NATIVE_VIBRATOR = "NATIVE_VIBRATOR";
    // Needs json, whereas CREATE_ALARM, ALERT_GOOGLE_API_TIPS and the two GOTO names pass theirs
    // on even when empty.
    static constexpr std::string_view OPEN_FANS_URL = "OPEN_FANS_URL";
    static constexpr std::string_view CREATE_ALARM = "CREATE_ALARM";
    static constexpr std::string_view GOTO_NATIVE_SEETING = "GOTO_NATIVE_SEETING";
    static constexpr std::string_view GOTO_NATIVE_SEETING_ACTION = "GOTO_NATIVE_SEETING_ACTION";
    static constexpr std::string_view ALERT_GOOGLE_API_TIPS = "ALERT_GOOGLE_API_TIPS";
    static constexpr std::string_view TEST = "TEST";
    static constexpr std::string_view NATIVE_VIRTUAL_KEYBOARD_HEIGHT = "NATIVE_VIRTUAL_KEYBOARD_HEIGHT";
    // Needs str, as TRADPLUS_CONFIRMUWAD does; TRADPLUS_CREATE_AND_LOAD_AD needs json, and
    // TRADPLUS_LOADAD needs neither.
    static constexpr std::string_view TRADPLUS_SHOWAD = "TRADPLUS_SHOWAD";
    static constexpr std::string_view TRADPLUS_LOADAD = "TRADPLUS_LOADAD";
    static constexpr std::string_view TRADPLUS_CONFIRMUWAD = "TRADPLUS_CONFIRMUWAD";
    static constexpr std::string_view TRADPLUS_CREATE_AND_LOAD_AD = "TRADPLUS_CREATE_AND_LOAD_AD";
    // From here to TRADPLUS_AD_PLAY_START the names have no action row; a script can use them to
    // register a callback.
    static constexpr std::string_view TRADPLUS_LOAD_AD_SUCC = "TRADPLUS_LOAD_AD_SUCC";
    static constexpr std::string_view TRADPLUS_LOAD_AD_FAIL = "TRADPLUS_LOAD_AD_FAIL";
    static constexpr std::string_view TRADPLUS_CLOSE_AD = "TRADPLUS_CLOSE_AD";
    static constexpr std::string_view TRADPLUS_CLICK_AD = "TRADPLUS_CLICK_AD";
    static constexpr std::string_view TRADPLUS_AD_REWARD = "TRADPLUS_AD_REWARD";
    static constexpr std::string_view TRADPLUS_AD_ECPM = "TRADPLUS_AD_ECPM";
    static constexpr std::string_view TRADPLUS_AD_PLAY_START = "TRADPLUS_AD_PLAY_START";
    static constexpr std::string_view TRADPLUS_TEST_UI = "TRADPLUS_TEST_UI";
    static constexpr std::string_view LOG_INFO = "LOG_INFO";
    static constexpr std::string_view REPORT_LOG = "REPORT_LOG";
    static constexpr std::string_view ALERT_NOTIFICATION_PERMISSION = "ALERT_NOTIFICATION_PERMISSION";
    static constexpr std::string_view CHECK_NETWORK_ACCESSIBLITY = "CHECK_NETWORK_ACCESSIBLITY";
    // Passes str to AliyunTool::ReportAction even when it is empty.
    static constexpr std::string_view ALIYUN_REPORT = "ALIYUN_REPORT";
};

/// The names of the bridge's queries.
class ZQ_CLASS ProxySDKParamType {
public:
    // The names down to ADJUST_ID are answered as text, through getParam.
    static constexpr std::string_view APP_VERSION = "APP_VERSION";
    static constexpr std::string_view UUID = "UUID";
    static constexpr std::string_view CHANNEL_ID = "CHANNEL_ID";
    static constexpr std::string_view TIME_ZONE = "TIME_ZONE";
    static constexpr std::string_view LANGUAGE = "LANGUAGE";
    static constexpr std::string_view MAC_ADDRESS = "MAC_ADDRESS";
    // Takes the app to look for as its text. The flags CHECK_INSTALL_FB and
    // CHECK_INSTALL_MESSENGER are built on this query.
    static constexpr std::string_view CHECK_APP_INSTALL = "CHECK_APP_INSTALL";
    static constexpr std::string_view NOTCH_SCREEN_DATA = "NOTCH_SCREEN_DATA";
    static constexpr std::string_view GET_DEVICE_INFOS = "GET_DEVICE_INFOS";
    static constexpr std::string_view TA_GET_DISTINCT_ID = "TA_GET_DISTINCT_ID";
    // Changes a setting instead of reading one, and answers "".
    static constexpr std::string_view TA_SWITCH_DEBUG_RELEASE = "TA_SWITCH_DEBUG_RELEASE";
    // Answered by FirebaseTool::getPushData, while PUSH_DATA goes to the method of that name on
    // NativeTool.
    static constexpr std::string_view FIREBASE_TOKEN = "FIREBASE_TOKEN";
    static constexpr std::string_view PUSH_DATA = "PUSH_DATA";
    static constexpr std::string_view DEEPLINK_DATA = "DEEPLINK_DATA";
    static constexpr std::string_view ADJUST_ID = "ADJUST_ID";
    // This and the five names after it are flags: getBool answers them, and getParam gives "" for
    // them.
    static constexpr std::string_view CHECK_INSTALL_FB = "CHECK_INSTALL_FB";
    static constexpr std::string_view CHECK_INSTALL_MESSENGER = "CHECK_INSTALL_MESSENGER";
    static constexpr std::string_view NOTIFICATION_ENABLE = "NOTIFICATION_ENABLE";
    static constexpr std::string_view TRADPLUS_IS_READY = "TRADPLUS_IS_READY";
    static constexpr std::string_view AIHELP_IN_DIALOG = "AIHELP_IN_DIALOG";
    static constexpr std::string_view IS_FACEBOOK_LOGINED = "IS_FACEBOOK_LOGINED";
    // Text again, holding a decimal number. This one asks NativeTool::getKeyboardHeight, the next
    // getVirtualKeyboardHeight.
    static constexpr std::string_view GET_KEYBOARD_HEIGHT = "GET_KEYBOARD_HEIGHT";
    static constexpr std::string_view GET_KEYBOARD_HEIGHT_NATIVE = "GET_KEYBOARD_HEIGHT_NATIVE";
    // The status is an integer written as decimal text, so a script has to parse it or compare it
    // as text.
    static constexpr std::string_view GET_ATT_STATUS_IOS = "GET_ATT_STATUS_IOS";
};

/// The kinds of Facebook app event that "FACEBOOK_TRACK" takes.
class ZQ_CLASS TrackType {
public:
    // These kinds are not keys of the action table: AddEvent with "logEvent" as its event name
    // would find no row.
    static constexpr std::string_view logEvent = "logEvent";
    static constexpr std::string_view logAchieveLevelEvent = "logAchieveLevelEvent";
    static constexpr std::string_view logAdClickEvent = "logAdClickEvent";
    static constexpr std::string_view logCompleteTutorialEvent = "logCompleteTutorialEvent";
    static constexpr std::string_view logInitiateCheckoutEvent = "logInitiateCheckoutEvent";
    static constexpr std::string_view purchaseEvent = "purchaseEvent";
    static constexpr std::string_view logSubscribeEvent = "logSubscribeEvent";
    static constexpr std::string_view logStartTrialEvent = "logStartTrialEvent";
    static constexpr std::string_view logSpendCreditsEvent = "logSpendCreditsEvent";
    static constexpr std::string_view logSearchEvent = "logSearchEvent";
    static constexpr std::string_view logRateEvent = "logRateEvent";
    static constexpr std::string_view logViewContentEvent = "logViewContentEvent";
    static constexpr std::string_view logCompleteRegistrationEvent = "logCompleteRegistrationEvent";
    static constexpr std::string_view logAddToWishlistEvent = "logAddToWishlistEvent";
    static constexpr std::string_view logAddToCartEvent = "logAddToCartEvent";
    static constexpr std::string_view logAddPaymentInfoEvent = "logAddPaymentInfoEvent";
    static constexpr std::string_view logUnlockAchievementEvent = "logUnlockAchievementEvent";
};

} // namespace kp
