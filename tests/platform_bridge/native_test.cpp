#include "core/log/diagnostic.h"
#include "java/java_vm.h"
#include "platform_bridge/core/proxy_sdk.h"
#include "platform_bridge/native/native.h"
#include "platform_bridge/native/photo_manage_proxy.h"
#include "runtime/text.h"
#include "support/java_test.h"

#include <filesystem>
#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using ZqFrame::Native;
using NativeTest = JavaTest;

std::string FrameworkLog() {
    return ReadFile(ZqFrame::Diagnostic::CurrentFilePath());
}

TEST_F(NativeTest, AnswersWhatTheDesktopKnowsFromTheJavaHelper) {
    const auto folder = scratch.Path();
    const auto space = std::filesystem::space(folder);
    // Free space moves while the test runs; the volume's size does not.
    EXPECT_NEAR(static_cast<double>(Native::GetAvailableSize(folder.string())),
                static_cast<double>(space.available), 64.0 * 1024 * 1024);
    EXPECT_EQ(Native::GetTotalSize(folder.string()), static_cast<std::int64_t>(space.capacity));
    EXPECT_GT(Native::GetTotalSize(folder.string()), std::int64_t{1} << 31);
    // A path that does not exist yet is measured on the volume that will hold it.
    EXPECT_EQ(Native::GetTotalSize((folder / "not/yet").string()), static_cast<std::int64_t>(space.capacity));

    EXPECT_THAT(Native::GetNetWorkType(), AnyOf("wifi", "ethernet", "none"));
    const auto battery = Native::GetBatteryState();
    EXPECT_GE(static_cast<int>(battery), -1);
    EXPECT_LE(static_cast<int>(battery), 2);
    EXPECT_GE(Native::GetBatteryLevel(), -1);

    Native::UpdateMemInfo();
    EXPECT_GT(Native::GetTotalPssMemory(), 0);
    EXPECT_EQ(Native::GetTotalPssMemory(), Native::GetNativePssMemory() + Native::GetOtherPssMemory());
    EXPECT_FALSE(Native::IsPlayingVideo());
}

TEST_F(NativeTest, PassesEachHelperItsJavaArgumentTypes) {
    // The helper's methods are found by exact signature: a wrong Java type would be a missing method.
    Native::ScheduleNativeNotification(7, "title", "message", "{}", std::int64_t{1} << 40);
    Native::UnscheduleNativeNotification(7);
    Native::PlayVideo("intro.mp4");
    Native::SendShareFile("log.txt");
    Native::RestartApplication();
}

TEST_F(NativeTest, AnswersTheOtherPlatformsOperationsWithoutJava) {
    Native::InitNativeNotification();
    Native::OpenReview("https://example.invalid", true);
    Native::SaveInKeyChain("service", "key", "k", "value", "v");
    Native::DeleteKeyChainData("service");
    EXPECT_EQ(Native::TestOpenReview(), -1);
    EXPECT_EQ(Native::GetValueFromKeChain("service", "key"), "");
}

TEST_F(NativeTest, AttachesAWorkerForEachCallAndDetachesItAlsoWhenTheCallFails) {
    std::int64_t size = 0;
    bool attachedAfter = true;
    bool attachedDuring = false;
    std::string failure;
    std::thread([&] {
        size = Native::GetTotalSize("/");
        attachedAfter = JavaVm::IsCurrentThreadAttached();
        try {
            Native::JNICall(Action([&] {
                attachedDuring = JavaVm::IsCurrentThreadAttached();
                JavaObject::ForClass("java.lang.Integer")
                    ->CallStatic<std::int32_t>("parseInt", {std::string("x")});
            }));
        } catch (const JavaError& error) {
            failure = error.what();
        }
        attachedAfter = attachedAfter || JavaVm::IsCurrentThreadAttached();
    }).join();
    EXPECT_GT(size, 0);
    EXPECT_TRUE(attachedDuring);
    EXPECT_FALSE(attachedAfter);
    EXPECT_THAT(failure, HasSubstr("NumberFormatException"));
}

TEST_F(NativeTest, TheDesktopsActivityGivesTheMachinesFactsAndNoKeyboard) {
    EXPECT_EQ(Native::GetKeyboardHeight(), 0);
    const Ref<kp::ProxySDK> bridge = kp::ProxySDK::getInstance();
    EXPECT_EQ(bridge->getParam("GET_KEYBOARD_HEIGHT", ""), "0");
    const auto utils = JavaObject::ForClass("com.quenvo.proxysdkandroidlibrary.util.UtilsFunction")
                           ->CallStatic<Ref<JavaObject>>("getInstance");
    const JavaArguments context = {nullptr};
    EXPECT_EQ(bridge->getParam("LANGUAGE", ""), utils->Call<std::string>("getSystemLanguage", context));
    EXPECT_EQ(bridge->getParam("TIME_ZONE", ""), utils->Call<std::string>("getTimeZone", context));
    EXPECT_EQ(bridge->getParam("MAC_ADDRESS", ""), utils->Call<std::string>("getMacAddress", context));
    EXPECT_EQ(bridge->getParam("UUID", ""), utils->Call<std::string>("getUDID", context));
    EXPECT_NE(bridge->getParam("TIME_ZONE", ""), "") << "the machine knows its time zone";
    EXPECT_NE(bridge->getParam("LANGUAGE", ""), "");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(NativeTest, PhotoPickerReportsThatItIsNotAvailableAndNeverCallsBack) {
    std::vector<std::string> picked;
    const auto proxy = New<ZqCommon::PhotoManageProxy>([&](std::string path) { picked.push_back(path); });
    proxy->startGetPhotoFromAndroid();
    EXPECT_THAT(FrameworkLog(), HasSubstr("PhotoManageProxy startGetPhotoFromAndroid\n"));
    EXPECT_THAT(FrameworkLog(), HasSubstr("PhotoManageProxy startGetPhotoFromAndroid error::"));
    EXPECT_THAT(FrameworkLog(), HasSubstr("the photo picker is not available on this desktop"));
    EXPECT_TRUE(picked.empty());

    proxy->getPhotoPathEntry("/pictures/a.png");
    EXPECT_THAT(picked, ElementsAre("/pictures/a.png"));
    proxy->clearGetPhotoCallBack();
    proxy->getPhotoPathEntry("/pictures/b.png");
    EXPECT_THAT(FrameworkLog(), HasSubstr("PhotoManageProxy getPhotoPathEntry:/pictures/b.png"));
    EXPECT_THAT(FrameworkLog(), HasSubstr("PhotoManageProxy handleImagePath\xEF\xBC\x9A"
                                          "funcTable is null"));
    EXPECT_THAT(picked, ElementsAre("/pictures/a.png"));
}

TEST_F(NativeTest, AStartedPickerDoesNotKeepItsProxyAlive) {
    Weak<ZqCommon::PhotoManageProxy> watched;
    {
        const auto proxy = New<ZqCommon::PhotoManageProxy>([](std::string) {});
        watched = proxy;
        proxy->startGetPhotoFromAndroid();
        proxy->startGetPhotoFromIOS();
        EXPECT_TRUE(watched);
    }
    EXPECT_FALSE(watched);
}

TEST_F(NativeTest, PhotoAnswerWithoutAStartedPickerChangesNothing) {
    bool called = false;
    const auto proxy = New<ZqCommon::PhotoManageProxy>([&](std::string) { called = true; });
    proxy->getPhotoPathEntry("/pictures/a.png");
    EXPECT_FALSE(called);
}

} // namespace
} // namespace Testing
