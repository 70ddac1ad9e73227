/*
 * Checks the platform tools from two sides. Callbacks raised on other threads must reach the
 * listeners of the process's bridge through its Update, which Heard records and the Raise table
 * describes. Tools built directly for a chosen RuntimePlatform must give their fixed answers and
 * write their log lines in an exact order. A last test covers how a lazily built instance deals
 * with a constructor that throws.
 */
#include "host/application.h"
#include "platform_bridge/core/lazy_instance.h"
#include "platform_bridge/core/proxy_sdk.h"
#include "platform_bridge/tools/adjust_tool.h"
#include "platform_bridge/tools/aliyun_tool.h"
#include "platform_bridge/tools/apple_tool.h"
#include "platform_bridge/tools/facebook_tool.h"
#include "platform_bridge/tools/firebase_tool.h"
#include "platform_bridge/tools/native_tool.h"
#include "platform_bridge/tools/tradplus_tool.h"
#include "runtime/main_thread.h"
#include "script_interop/script_test.h"
#include "support/java_test.h"

#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using kp::ProxySDK;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using ServiceToolsTest = JavaTest;

/// What the listeners of the process's bridge got, as "EVENT:payload", and whether any ran off the main
/// thread.
struct Heard {
    std::vector<std::string> events;
    bool offMainThread = false;

    // The callback keeps a pointer to this Heard, so the Heard has to live for as long as an
    // Update can still call it.
    void Listen(const std::string& event) {
        ProxySDK::getInstance()->listenerEvent(event, [this, event](std::string payload) {
            events.push_back(event + ":" + payload);
            offMainThread = offMainThread || !MainThread::IsCurrent();
        });
    }
};

/// A raise of an event from the platform's side, and what it must deliver.
struct Raise {
    std::string event;
    std::function<void()> raise;
    // The whole recorded text, event name included: IDFA payload "idfa-1" is expected as
    // "NATIVE_IOS_IDFA:idfa-1", and a callback without a payload leaves nothing after the colon.
    std::string delivered;
};

// Gives back a function that calls a listener's method by name, as the Java side does. The
// listener is built only when that function runs, so it is made on the raising thread. The strings
// are copied into it, since it runs after this call has returned. Without an argument the method
// is called with an empty argument list, which is not the same as passing an empty string.
template <class Listener>
std::function<void()> JavaCalls(std::string method, std::optional<std::string> argument) {
    return [method, argument] {
        const auto listener = New<Listener>();
        const JavaArguments arguments = argument ? JavaArguments{*argument} : JavaArguments{};
        listener->Instance()->Call(method, arguments);
    };
}

TEST_F(ServiceToolsTest, EventsRaisedOnPlatformThreadsReachTheirListenersOnTheMainThread) {
    using namespace kp::src;
    // The Android rows go through a Java listener, while the iOS rows call the static handlers
    // directly. One row carries bytes outside ASCII, which must arrive unchanged.
    const std::vector<Raise> raises = {
        {"NATIVE_HALFWAY_LINK", JavaCalls<nativeTool::android::SDKAndroidListener>("halfwayLink", "link?a=1"),
         "NATIVE_HALFWAY_LINK:link?a=1"},
        {"NATIVE_VIRTUAL_KEYBOARD_HEIGHT",
         JavaCalls<nativeTool::android::SDKAndroidListener>("callbackToOvaneVirtualKeyboardHeight", "320"),
         "NATIVE_VIRTUAL_KEYBOARD_HEIGHT:320"},
        {"FACEBOOK_LOGIN",
         JavaCalls<facebook::android::FacebookAndroidListener>("loginCallback", "{\"id\":\"7\"}"),
         "FACEBOOK_LOGIN:{\"id\":\"7\"}"},
        {"ADJUST_GET_ADVERTISINGID",
         JavaCalls<adjust::android::AdjustAndroidListener>("advertisingIdCallback", "ad-1"),
         "ADJUST_GET_ADVERTISINGID:ad-1"},
        {"FIREBASE_REMOTE_MESSAGE",
         JavaCalls<firebase::android::FirebaseAndroidListener>("remoteMessageCallback",
                                                               "\xE4\xBD\xA0\xE5\xA5\xBD"),
         "FIREBASE_REMOTE_MESSAGE:\xE4\xBD\xA0\xE5\xA5\xBD"},
        {"TRADPLUS_AD_ECPM", JavaCalls<tradplus::android::TradplusAndroidListener>("adEcpmCallback", "1.5"),
         "TRADPLUS_AD_ECPM:1.5"},
        {"TRADPLUS_LOAD_AD_FAIL",
         JavaCalls<tradplus::android::TradplusAndroidListener>("loadAdFailCallback", std::nullopt),
         "TRADPLUS_LOAD_AD_FAIL:"},
        {"NATIVE_IOS_IDFA", [] { NativeLibrary::src::ios::SDKInterfaceIos::fetchiOSIdfaHandler("idfa-1"); },
         "NATIVE_IOS_IDFA:idfa-1"},
        {"APPLE_LOGIN", [] { apple::AppleLoginInterfaceIos::appleLoginHandler("apple"); },
         "APPLE_LOGIN:apple"},
        {"TRADPLUS_SHOWAD", [] { tradplus::ios::TradPlusIosListener::showAdHandler(); }, "TRADPLUS_SHOWAD:"},
    };
    for (const Raise& raise : raises) {
        Heard heard;
        heard.Listen(raise.event);
        // The join makes sure that the raise is over, so the empty list checked next means that
        // the event is waiting in the queue and not that it is late.
        std::thread(raise.raise).join();
        EXPECT_THAT(heard.events, IsEmpty()) << raise.event;
        ProxySDK::getInstance()->Update();
        // The second batch would show an event that was queued twice.
        ProxySDK::getInstance()->Update();
        EXPECT_THAT(heard.events, ElementsAre(raise.delivered));
        EXPECT_FALSE(heard.offMainThread) << raise.event;
        // The Heard ends with this round of the loop, so its listener has to leave the shared
        // bridge first.
        ProxySDK::getInstance()->RemoveEvent(raise.event);
    }
    RunFrames(1);
    EXPECT_THAT(messages, Contains("ProxySDK:advertisingIdCallback:data:ad-1"));
    EXPECT_THAT(
        messages,
        Contains("ProxySDK:com.quenvo.proxysdkandroidlibrary.tradplus.TradPlusListener adEcpmCallback"));
}

TEST_F(ServiceToolsTest, AnIgnoredCallbackRaisesNothing) {
    Heard heard;
    heard.Listen("ADJUST_GET_ADVERTISINGID");
    // Runs the callback to its end while a listener waits for the event that another Adjust
    // callback raises, so a wrong mapping between the two would be heard.
    std::thread(
        JavaCalls<kp::src::adjust::android::AdjustAndroidListener>("getAdjustAttributtionCallback", "x"))
        .join();
    ProxySDK::getInstance()->Update();
    EXPECT_THAT(heard.events, IsEmpty());
}

TEST_F(ServiceToolsTest, TheDesktopReportsThatLoginsAndAdsAreNotAvailableAndNeverThatTheySucceeded) {
    Heard heard;
    heard.Listen("FACEBOOK_LOGIN");
    heard.Listen("FIREBASE_REGISTER");
    heard.Listen("FACEBOOK_SHARE");
    const auto bridge = ProxySDK::getInstance();
    // The empty callback keeps the listener registered above, and the call serves only to start
    // the action.
    bridge->AddEvent("FACEBOOK_LOGIN", {}, "", "");
    bridge->AddEvent("FIREBASE_REGISTER", {}, "", "");
    // The desktop's activity answers a share itself, as one that did not go out.
    bridge->AddEvent("FACEBOOK_SHARE", {}, "", R"({"title":"","desc":"d","link":"l"})");
    ASSERT_TRUE(RunUntil([&] {
        bridge->Update();
        return heard.events.size() >= 3;
    }));
    // Three answers have already come; these frames and the last batch give a fourth the chance to
    // appear and fail the exact comparison.
    RunFrames(3);
    bridge->Update();
    const std::string notAvailable = R"({"code":-1,"msg":"not available on this desktop"})";
    // The order in which the three answers arrive is left open. The share reports plain "failed",
    // while the two logins report the JSON text.
    EXPECT_THAT(heard.events,
                testing::UnorderedElementsAre("FACEBOOK_LOGIN:" + notAvailable,
                                              "FIREBASE_REGISTER:" + notAvailable, "FACEBOOK_SHARE:failed"));
    EXPECT_FALSE(heard.offMainThread);
    EXPECT_FALSE(bridge->getBool("IS_FACEBOOK_LOGINED", ""));
    EXPECT_FALSE(bridge->getBool("TRADPLUS_IS_READY", ""));
    EXPECT_FALSE(bridge->getBool("CHECK_INSTALL_FB", ""));
    EXPECT_EQ(bridge->getParam("APP_VERSION", ""), "1.0.0");
    EXPECT_EQ(bridge->getParam("CHECK_APP_INSTALL", "com.facebook.katana"), "0");
    // The device's details differ between machines, so only the presence of one key is checked.
    EXPECT_THAT(bridge->getParam("GET_DEVICE_INFOS", ""), HasSubstr("\"processors\":"));
    EXPECT_EQ(bridge->getParam("FIREBASE_TOKEN", ""), "");
}

TEST_F(ServiceToolsTest, WithoutAPlatformSideEveryToolAnswersItsDefaultAndTheIPhoneItsFixedAnswers) {
    using Engine::RuntimePlatform;
    using kp::src::tradplus::TradPlusTool;
    // The platform is passed in, so the iPhone's branch can be run on a desktop. OSX stands for a
    // platform with no side of its own.
    const auto none = New<kp::NativeTool>(RuntimePlatform::OSX);
    const auto iPhone = New<kp::NativeTool>(RuntimePlatform::IOS);
    EXPECT_EQ(none->getAppVersion(), "1.0.0");
    EXPECT_EQ(iPhone->getAppVersion(), "");
    EXPECT_EQ(none->getChannelId(), "");
    EXPECT_EQ(iPhone->getChannelId(), "appstore");
    for (const auto& tool : {none, iPhone}) {
        EXPECT_EQ(tool->checkAppInstall("com.facebook.katana"), "0");
        EXPECT_EQ(tool->getKeyboardHeight(), 0);
        EXPECT_EQ(tool->getATTStatus(), 0);
        EXPECT_FALSE(tool->notificationEnable());
    }
    // The two tools get different values so that their lines can be told apart in the log: 500
    // leaves one line, 600 leaves two.
    none->vibrator("500");
    iPhone->vibrator("600");
    std::vector<std::string> opened;
    // Collects the addresses instead of opening them. Three calls follow and two addresses are
    // expected, so one of the two openStoreFB calls opens nothing.
    Application::SetUrlHandler([&](const std::string& url) { opened.push_back(url); });
    none->openStoreFB();
    iPhone->openStoreFB();
    iPhone->openStore("454638411");
    // The handler refers to the local list, so it is cleared before the test ends.
    Application::SetUrlHandler({});
    EXPECT_THAT(opened, ElementsAre("https://apps.apple.com/app/id284882215",
                                    "https://apps.apple.com/app/id454638411"));

    // The order of these constructions and calls matters, because the log is compared line by line
    // at the end. Building a TradPlusTool already writes lines of its own.
    New<TradPlusTool>(RuntimePlatform::OSX)->createAndLoadRewardedAd("{}");
    const auto ads = New<TradPlusTool>(RuntimePlatform::IOS);
    ads->createAndLoadRewardedAd("{\"adUnitId\":\"A\"}");
    // Asking for an ad does not make one ready when no platform answers.
    EXPECT_FALSE(ads->isReady());
    New<kp::AliyunTool>(RuntimePlatform::OSX)->ReportAction("{}");
    // Built only for the line that its constructor writes; the OSX tool before it leaves none,
    // even after a report.
    New<kp::AliyunTool>(RuntimePlatform::IOS);

    for (const auto platform : {RuntimePlatform::Android, RuntimePlatform::IOS, RuntimePlatform::OSX}) {
        EXPECT_EQ(New<kp::src::firebase::FirebaseTool>(platform)->getPushData(), "");
    }
    EXPECT_FALSE(New<kp::FacebookTool>(RuntimePlatform::OSX)->isFacebookLogined());
    EXPECT_EQ(New<kp::src::adjust::AdjustTool>(RuntimePlatform::OSX)->getAdjustId(), "");
    // The login interface exists on the iOS tool and is null on the Android one.
    EXPECT_FALSE(New<kp::AppleTool>(RuntimePlatform::Android)->GetAppleLoginInterfaceIos());
    EXPECT_TRUE(New<kp::AppleTool>(RuntimePlatform::IOS)->GetAppleLoginInterfaceIos());

    RunFrames(1);
    std::vector<std::string> lines;
    // Keeps the bridge's own lines, so messages from elsewhere cannot upset the comparison. Any
    // log call added, dropped or moved in the tools used here does change it.
    std::ranges::copy_if(messages, std::back_inserter(lines),
                         [](const std::string& line) { return line.starts_with("ProxySDK:"); });
    EXPECT_THAT(
        lines,
        ElementsAre("ProxySDK:iOS getKeyboardHeight:height-->0", "ProxySDK:iOS NativeTool vibrator:2-->500",
                    "ProxySDK:iOS NativeTool vibrator:1-->600", "ProxySDK:iOS NativeTool vibrator:3-->600",
                    "ProxySDK:iOS TradPlusTool _api:1-->OSX", "ProxySDK:iOS TradPlusTool _api:4-->OSX",
                    "ProxySDK:iOS TradPlusTool createAndLoadRewardedAd:4-->{}",
                    "ProxySDK:iOS TradPlusTool _api:1-->IOS", "ProxySDK:iOS TradPlusTool _api:3-->IOS",
                    "ProxySDK:iOS TradPlusTool TradPlusIOS:1-->",
                    "ProxySDK:iOS TradPlusTool createAndLoadRewardedAd:0-->{\"adUnitId\":\"A\"}",
                    "ProxySDK:iOS TradPlusTool createAndLoadRewardedAd:1-->{\"adUnitId\":\"A\"}",
                    "ProxySDK:AliyunTool public AliyunTool() IOS"));
}

// Counts before it throws, so the number is that of attempts and not of finished objects.
struct Fragile : Object {
    static inline int made = 0;
    Fragile() {
        ++made;
        throw InvalidOperationError("the library is missing");
    }
};

TEST(LazyInstanceTest, AFailedConstructionIsRaisedAgainAndNotRepeated) {
    kp::LazyInstance<Fragile> instance;
    EXPECT_THROW(instance.Get(), InvalidOperationError);
    // The second call must raise the stored failure. A fresh attempt would throw the same type, so
    // only the count of 1 below tells the two apart.
    EXPECT_THROW(instance.Get(), InvalidOperationError);
    EXPECT_EQ(Fragile::made, 1);
}

} // namespace
} // namespace Testing
