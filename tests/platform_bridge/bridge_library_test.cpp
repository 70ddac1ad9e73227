#include "assets/bundles/asset_bundle_manager.h"
#include "core/config/game_environment.h"
#include "host/application.h"
#include "host/screen.h"
#include "java/java_object.h"
#include "java/java_vm.h"
#include "platform_bridge/core/proxy_sdk.h"
#include "platform_bridge/tools/facebook_tool.h"
#include "platform_bridge/tools/native_tool.h"
#include "platform_bridge/tools/tradplus_tool.h"
#include "script_interop/script_test.h"
#include "support/folders.h"
#include "support/java_test.h"

namespace Testing {
namespace {

using namespace Engine;
using kp::ProxySDK;
using testing::ElementsAre;
using testing::HasSubstr;

/// Scripts against stand-ins of the SDK library that write each call they get to a journal, with a running
/// activity whose view shows 600 pixels. The stand-ins go first on the class path.
class BridgeLibraryTest : public ScriptTest {
protected:
    BridgeLibraryTest() : ScriptTest({}) {
        const auto bin = BuildFolder() / "bin";
        JavaVm::AddOption("-Xcheck:jni");
        JavaVm::AddOption("-Djava.class.path=" + (bin / "bridge_doubles.jar").string() + ":" +
                          (bin / "pelindra.jar").string());
    }

    void TearDown() override {
        RunFrames(1);
        ExpectQuietJniCheck(messages);
    }

    /// The library calls since the last look, one a line.
    static std::string Journal() {
        return JavaObject::ForClass("com.pelindra.testing.Journal")->CallStatic<std::string>("take");
    }

    /// The calls without the installations of listeners.
    static std::string Operations() {
        std::string kept;
        std::istringstream lines(Journal());
        for (std::string line; std::getline(lines, line);) {
            if (!line.ends_with("Listener(listener)")) {
                kept += (kept.empty() ? "" : "\n") + line;
            }
        }
        return kept;
    }

    /// A Lua string literal of the text.
    static std::string Quoted(const std::string& text) { return "[==[" + text + "]==]"; }
};

struct Case {
    std::string kind;
    std::string name;
    std::string str;
    std::string json;
    std::string calls;
    std::string answer = "";
};

TEST_F(BridgeLibraryTest, EveryActionAndQueryReachesTheJavaMethodThatItNames) {
    const std::string J = R"({"k":"v"})";
    const std::string keyboard = std::to_string(Screen::Height() - 600);
    const std::vector<Case> cases = {
        {"action", "FACEBOOK_LOGIN", "", "", "FacebookBridge.login(ctx)"},
        {"action", "FACEBOOK_LOGOUT", "", "", "FacebookBridge.logout()"},
        {"action", "FACEBOOK_SHARE", "", J, "FacebookBridge.share(ctx, " + J + ")"},
        {"action", "FACEBOOK_SHARE", "", "", ""},
        {"action", "MESSAGER_SHARE", "", J, "FacebookBridge.shareByMessenger(ctx, " + J + ")"},
        {"action", "SYSTEM_SHARE_TYPE_FB", "", J, "FacebookBridge.shareByFacebook(ctx, " + J + ")"},
        {"action", "SYSTEM_SHARE", "", J, "FacebookBridge.shareBySystem(ctx, " + J + ")"},
        {"action", "FACEBOOK_GET_REQUESTID", "", "", "FacebookBridge.getRequestId(ctx)"},
        {"action", "FACEBOOK_TRACK", "logRateEvent", J, "FacebookBridge.track(logRateEvent, " + J + ")"},
        {"action", "FACEBOOK_TRACK", "logAchieveLevelEvent", "", ""},
        {"action", "NATIVE_FB_ADS_DEEP_LINK", "", "", "FacebookBridge.fbAdsDeepLink()"},
        {"action", "APPLE_LOGIN", "", "", ""},
        {"action", "ADJUST_GET_ADVERTISINGID", "", "", "AdjustBridge.getAdjustId()"},
        {"action", "ADJUST_TRACK_EVENT", "abc123", "", "AdjustBridge.trackEvent(abc123, )"},
        {"action", "ADJUST_TRACK_EVENT", "", J, ""},
        {"action", "ADJUST_TRACK_PURCHASE_EVENT", "", J, "AdjustBridge.trackPurchaseEvent(" + J + ")"},
        {"action", "ADJUST_SET_PUSH_NOTIFICATION", "token9", "",
         "AdjustBridge.setPushNotification(token9, ctx)"},
        {"action", "TA_USERSET", "", J, "TaBridge.userSet(" + J + ")"},
        {"action", "TA_USERSETONCE", "", J, "TaBridge.userSetOnce(" + J + ")"},
        {"action", "TA_SWITCH_DEBUG_RELEASE", "", "debug", "TaBridge.switchDebugRelease(debug)"},
        {"action", "TA_TRACK", "invite_click", J, "TaBridge.track(invite_click, " + J + ")"},
        {"action", "TA_SET_SUPERPROPERTIES", "", J, "TaBridge.setSuperProperties(" + J + ")"},
        {"action", "TA_IDENTIFY", "", "id7", "TaBridge.identify(id7)"},
        {"action", "TA_LOGIN", "acc1", "", "TaBridge.login(acc1)"},
        {"action", "TA_CALIBRATE_TIME", "1700000000000", "", "TaBridge.calibrateTime(1700000000000)"},
        {"action", "AIHELP_UPDATE_LANGUAGE", "zh_CN", "", "AIHelpBridge.updateLanguage(zh_CN)"},
        {"action", "AIHELP_UPDATE_USERINFO", "", J, "AIHelpBridge.updateUserInfo(" + J + ")"},
        {"action", "AIHELP_SHOW_CONVERSATION", "", J, "AIHelpBridge.showConversation(" + J + ")"},
        {"action", "AIHELP_SHOW_FAQSECTION", "", J, "AIHelpBridge.showFAQSection(" + J + ")"},
        {"action", "AIHELP_SHOW_ALL_FAQSECTION", "", J, "AIHelpBridge.showAllFAQSections(" + J + ")"},
        {"action", "AIHELP_SHOW_OPERATION", "", J, "AIHelpBridge.showOperation(" + J + ")"},
        {"action", "FIREBASE_REGISTER", "", "", "FirebaseBridge.register()"},
        {"action", "FIREBASE_LOAD_REMOTE_CONFIG", "", "", "FirebaseBridge.loadRemoteConfig(ctx)"},
        {"action", "FIREBASE_TRACT_EVENT", "", "", "FirebaseBridge.logEvent(, )"},
        {"action", "TRADPLUS_CREATE_AND_LOAD_AD", "", J,
         "TradPlusBridge.createAndLoadRewardedAd(ctx, " + J + ")"},
        {"action", "TRADPLUS_LOADAD", "", "", "TradPlusBridge.loadAd()"},
        {"action", "TRADPLUS_SHOWAD", "scene1", "", "TradPlusBridge.showAd(ctx, scene1)"},
        {"action", "TRADPLUS_CONFIRMUWAD", "scene1", "", "TradPlusBridge.confirmUWSAd(scene1)"},
        {"action", "TRADPLUS_TEST_UI", "", "", "TradPlusBridge.launchTest()"},
        {"action", "TRADPLUS_LOAD_AD_SUCC", "", "", ""},
        {"action", "ALIYUN_REPORT", J, "", "AliyunWrapper.ReportAction(" + J + ")"},
        {"action", "OPEN_APPS_IN_STORE", "com.example", "", "UtilsFunction.openGooglePlay(ctx, com.example)"},
        {"action", "NATIVE_OPEN_STORE", "com.example", "", "UtilsFunction.openGooglePlay(ctx, com.example)"},
        {"action", "NATIVE_OPEN_STORE_FB", "", "", "UtilsFunction.openGooglePlay(ctx, com.facebook.katana)"},
        {"action", "NATIVE_OPEN_STORE_MESSENGER", "", "",
         "UtilsFunction.openGooglePlay(ctx, com.facebook.orca)"},
        {"action", "NATIVE_HALFWAY_LINK", "", "", ""},
        {"action", "NATIVE_NET_STATE_CHANGE", "", "", ""},
        {"action", "NATIVE_COPY_TEXT", "hello \xF0\x9F\x8E\xB2", "",
         "UtilsFunction.copyText(ctx, hello \xF0\x9F\x8E\xB2)"},
        {"action", "NATIVE_VIBRATOR", "500", "", "NativeTool.vibrator(ctx, 500)"},
        {"action", "NATIVE_INAPP_REVIEW", "", "", "NativeTool.inAppReview(ctx)"},
        {"action", "OPEN_FANS_URL", "", J, "NativeTool.openFansUrl(ctx, " + J + ")"},
        {"action", "CREATE_ALARM", "", J, "UtilsFunction.createAlarm(" + J + ")"},
        {"action", "GOTO_NATIVE_SEETING", "", "com.example", "UtilsFunction.GotoSetting(com.example)"},
        {"action", "GOTO_NATIVE_SEETING_ACTION", "", "settings", "UtilsFunction.GotoSettingAction(settings)"},
        {"action", "ALERT_GOOGLE_API_TIPS", "", " 12 ", "UtilsFunction.alertGoogleApiTips(12)"},
        {"action", "ALERT_GOOGLE_API_TIPS", "", "-3", "UtilsFunction.alertGoogleApiTips(-3)"},
        {"action", "ALERT_GOOGLE_API_TIPS", "", "12x", "UtilsFunction.alertGoogleApiTips(0)"},
        {"action", "ALERT_GOOGLE_API_TIPS", "", "+7", "UtilsFunction.alertGoogleApiTips(7)"},
        {"action", "ALERT_GOOGLE_API_TIPS", "", "+-7", "UtilsFunction.alertGoogleApiTips(0)"},
        {"action", "ALERT_GOOGLE_API_TIPS", "", "99999999999", "UtilsFunction.alertGoogleApiTips(0)"},
        {"action", "TEST", "", "", "NativeTool.test()"},
        {"action", "GO_SET_NOTIFICATION", "", "", "NativeTool.goSetNotification(ctx)"},
        {"action", "CHECK_IDFA_ATT_IOS", "", "", ""},
        {"action", "ALERT_ATT_PERMISSION_IOS", "", "", ""},
        {"action", "CHECK_NETWORK_ACCESSIBLITY", "", "", ""},
        {"action", "ALERT_NOTIFICATION_PERMISSION", "", "", ""},
        {"action", "NO_SUCH_ACTION", "x", J, ""},
        {"text", "APP_VERSION", "", "", "UtilsFunction.getAppVersion(ctx)", "answer"},
        {"text", "UUID", "", "", "UtilsFunction.getUDID(ctx)", "answer"},
        {"text", "CHANNEL_ID", "", "", "UtilsFunction.getChannelId(ctx)", "answer"},
        {"text", "TIME_ZONE", "", "", "UtilsFunction.getTimeZone(ctx)", "answer"},
        {"text", "LANGUAGE", "", "", "UtilsFunction.getSystemLanguage(ctx)", "answer"},
        {"text", "MAC_ADDRESS", "", "", "UtilsFunction.getMacAddress(ctx)", "answer"},
        {"text", "CHECK_APP_INSTALL", "com.example", "", "UtilsFunction.checkPackageExist(ctx, com.example)",
         "1"},
        {"text", "PUSH_DATA", "", "", "UtilsFunction.getPushData()", "answer"},
        {"text", "DEEPLINK_DATA", "", "", "UtilsFunction.getDeeplinkData()", "answer"},
        {"text", "NOTCH_SCREEN_DATA", "", "", "NativeTool.getNotchScreenData()", "answer"},
        {"text", "GET_DEVICE_INFOS", "", "", "NativeTool.getDeviceInfosAndroid(ctx)", "answer"},
        {"text", "GET_KEYBOARD_HEIGHT", "", "", "", keyboard},
        {"text", "GET_KEYBOARD_HEIGHT_NATIVE", "", "", "UtilsFunction.getVirtualKeyboardHeight(ctx)", "7"},
        {"text", "GET_ATT_STATUS_IOS", "", "", "", "0"},
        {"text", "TA_GET_DISTINCT_ID", "", "", "TaBridge.getDistinctId()", "answer"},
        {"text", "TA_SWITCH_DEBUG_RELEASE", "release", "", "TaBridge.switchDebugRelease(release)", ""},
        {"text", "FIREBASE_TOKEN", "", "", "", ""},
        {"text", "ADJUST_ID", "", "", "AdjustBridge.getAdjustId()", "answer"},
        {"text", "NO_SUCH_QUERY", "", "", "", ""},
        {"flag", "CHECK_INSTALL_FB", "", "", "UtilsFunction.checkPackageExist(ctx, com.facebook.katana)",
         "true"},
        {"flag", "CHECK_INSTALL_MESSENGER", "", "", "UtilsFunction.checkPackageExist(ctx, com.facebook.orca)",
         "true"},
        {"flag", "TRADPLUS_IS_READY", "", "", "TradPlusBridge.isReady()", "true"},
        {"flag", "NOTIFICATION_ENABLE", "", "", "NativeTool.isNotificationEnabled(ctx)", "true"},
        {"flag", "AIHELP_IN_DIALOG", "", "", "AIHelpBridge.isInAIHelp()", "true"},
        {"flag", "IS_FACEBOOK_LOGINED", "", "", "FacebookBridge.isFacebookLogined()", "true"},
        {"flag", "NO_SUCH_QUERY", "", "", "", "false"},
    };
    lua->DoString("bridge = kp.ProxySDK.getInstance");
    for (const Case& c : cases) {
        const std::string arguments = Quoted(c.name) + ", " + Quoted(c.str);
        std::string answer;
        if (c.kind == "action") {
            lua->DoString("bridge:AddEvent(" + Quoted(c.name) + ", nil, " + Quoted(c.str) + ", " +
                          Quoted(c.json) + ")");
        } else if (c.kind == "text") {
            answer = Evaluate("bridge:getParam(" + arguments + ")").AsString();
        } else {
            answer = Evaluate("tostring(bridge:getBool(" + arguments + "))").AsString();
        }
        EXPECT_EQ(Operations(), c.calls) << c.kind << " " << c.name;
        EXPECT_EQ(answer, c.answer) << c.kind << " " << c.name;
    }
}

TEST_F(BridgeLibraryTest, ScriptsReachTheToolsThroughTheirInstances) {
    lua->DoString(R"lua(
        kp.NativeTool.getInstance:copyText("from a script")
        kp.FacebookTool.getInstance:track("logEvent", "{}")
        kp.AIHelpTool.getInstance:showOperation("{}")
        kp.AppleTool.getInstance:appleLogin()
        language = kp.NativeTool.getInstance:getSystemLanguage()
        kp.NativeTool.Log("from a script")
        debugging = kp.ProxySDK.isDebug and kp.NativeTool.isDebug
    )lua");
    EXPECT_EQ(Operations(), "UtilsFunction.copyText(ctx, from a script)\n"
                            "FacebookBridge.track(logEvent, {})\n"
                            "AIHelpBridge.showOperation({})\n"
                            "UtilsFunction.getSystemLanguage(ctx)");
    EXPECT_EQ(Evaluate("language").AsString(), "answer");
    EXPECT_TRUE(Evaluate("debugging").AsBool());
    RunFrames(1);
    EXPECT_THAT(messages, testing::Contains("ProxySDK:from a script"));
}

TEST_F(BridgeLibraryTest, OnlyTheOperationsThatAnswerInstallTheirListenerAndOnlyOnce) {
    const auto facebook = kp::FacebookTool::getInstance();
    facebook->logout();
    facebook->track("logEvent", "{}");
    EXPECT_EQ(Journal(), "FacebookBridge.logout()\nFacebookBridge.track(logEvent, {})");
    facebook->login();
    facebook->login();
    EXPECT_EQ(Journal(), "FacebookBridge.setFacebookListener(listener)\n"
                         "FacebookBridge.login(ctx)\nFacebookBridge.login(ctx)");

    kp::src::tradplus::TradPlusTool::getInstance()->isReady();
    EXPECT_EQ(Journal(), "TradPlusBridge.setTradPlusListener(listener)\nTradPlusBridge.isReady()");

    const auto device = kp::NativeTool::getInstance();
    device->halfwayLink();
    device->netStateChange();
    EXPECT_EQ(Journal(), "UtilsFunction.setListener(listener)");
    RunFrames(1);
    EXPECT_EQ(std::ranges::count(messages, std::string("ProxySDK:checkNativeToolListener")), 2);
}

TEST_F(BridgeLibraryTest, AVibrationAnswersWithItsEventAndThePushTokenIsNeverLogged) {
    lua->DoString(R"lua(
        vibrated = nil
        local bridge = kp.ProxySDK.getInstance
        bridge:AddEvent("NATIVE_VIBRATOR", function(answer) vibrated = answer end, "500", "")
        bridge:AddEvent("ADJUST_SET_PUSH_NOTIFICATION", nil, "fcm-token-0123456789", "")
    )lua");
    ProxySDK::getInstance()->Update();
    EXPECT_EQ(Evaluate("vibrated").AsString(), "1");
    RunFrames(1);
    EXPECT_THAT(
        messages,
        testing::Contains("ProxySDK:actionName:ADJUST_SET_PUSH_NOTIFICATION,str:****************6789,json:"));
    for (const auto& message : messages) {
        EXPECT_THAT(message, testing::Not(HasSubstr("fcm-token")));
    }
    EXPECT_EQ(Operations(),
              "NativeTool.vibrator(ctx, 500)\nAdjustBridge.setPushNotification(fcm-token-0123456789, ctx)");
}

TEST_F(BridgeLibraryTest, ARepairDeletesTheDownloadedManifestAndRestartsThePlayerWithoutJava) {
    const std::filesystem::path manifest = ZqPlugins::GameEnvironment::AssetConfigPath();
    std::filesystem::create_directories(manifest.parent_path());
    std::ofstream(manifest) << "damaged";
    ZqFrame::AssetBundleManager::RepairLostBundle();
    EXPECT_FALSE(std::filesystem::exists(manifest));
    EXPECT_TRUE(Engine::Application::IsRestartRequested());
    EXPECT_EQ(Journal(), "");
}

} // namespace
} // namespace Testing
