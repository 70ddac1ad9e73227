/*
 * Forwards static calls to one Java helper class, from whichever thread the caller is on.
 * `CallHelper` is the common path: it goes through `JNICall`, whose `Attachment` ties the thread
 * to the Java VM for the length of the call, and `JavaClass` supplies the cached class handle. Two
 * answers, free space and network type, can be replaced by a reported value, kept under a lock of
 * its own. The restart, the key chain methods and the keyboard height do not take this path.
 */
#include "platform_bridge/native/native.h"

#include "core/system/zq_application.h"
#include "host/application.h"
#include "platform_bridge/android/android_library.h"
#include "runtime/console.h"

namespace ZqFrame {
namespace {

constexpr const char* HelperClass = "com/vorlane/zqframe/utils/ZqFrameUtil";

} // namespace

Native::Attachment::Attachment() {
    // Nested use works because of the second test: an inner attachment finds the thread attached,
    // leaves `_attached` false, and so does not detach it under the outer one.
    if (!ZqApplication::IsMainThread() && !Engine::JavaVm::IsCurrentThreadAttached()) {
        Engine::JavaVm::AttachCurrentThread();
        _attached = true;
    }
}

Native::Attachment::~Attachment() {
    if (_attached) {
        Engine::JavaVm::DetachCurrentThread();
    }
}

Engine::Ref<Engine::JavaObject> Native::JavaClass() {
    {
        const std::scoped_lock lock(ms_lock);
        if (ms_java_class) {
            return ms_java_class;
        }
    }
    // Looked up outside the lock: two threads may both look, and one handle stays.
    auto handle = Engine::JavaObject::ForClass(HelperClass);
    const std::scoped_lock lock(ms_lock);
    if (!ms_java_class) {
        ms_java_class = std::move(handle);
    }
    // The lock is still held while the handle is copied out. A thread that lost the race returns
    // the winner's handle and drops its own.
    return ms_java_class;
}

template <class Result>
Result Native::CallHelper(const char* method, const Engine::JavaArguments& arguments) {
    if constexpr (std::is_void_v<Result>) {
        // `JavaClass()` is called inside the action, not before it, so that the first class lookup
        // also runs on an attached thread. The void case needs its own branch because the
        // `JNICall` template accepts only functions that return something.
        JNICall(Engine::Action([&] { JavaClass()->CallStatic(method, arguments); }));
    } else {
        return JNICall([&] { return JavaClass()->CallStatic<Result>(method, arguments); });
    }
}

Native::BatteryState Native::GetBatteryState() {
    // The number is cast unchecked, so one outside -1 to 2 becomes a `BatteryState` that matches
    // no named value.
    return static_cast<BatteryState>(CallHelper<std::int32_t>("GetBatteryState"));
}

int Native::GetBatteryLevel() {
    return CallHelper<std::int32_t>("GetBatteryLevel");
}

void Native::ScheduleNativeNotification(int iNotificationId, const std::string& pushTitle,
                                        const std::string& strPushMessage, const std::string& strParams,
                                        std::int64_t pushTimeInMillSeconds) {
    CallHelper("ScheduleNotification",
               {std::int32_t{iNotificationId}, pushTitle, strPushMessage, strParams, pushTimeInMillSeconds});
}

void Native::UnscheduleNativeNotification(int iNotificationId) {
    CallHelper("UnscheduleNotification", {std::int32_t{iNotificationId}});
}

void Native::UpdateMemInfo() {
    CallHelper("UpdateMemInfo");
}

int Native::GetTotalPssMemory() {
    return CallHelper<std::int32_t>("GetTotalPssMemory");
}

int Native::GetOtherPssMemory() {
    return CallHelper<std::int32_t>("GetOtherPssMemory");
}

int Native::GetNativePssMemory() {
    return CallHelper<std::int32_t>("GetNativePssMemory");
}

std::int64_t Native::GetAvailableSize(const std::string& path) {
    {
        // The inner block releases the lock before Java is asked, so a slow call does not hold up
        // the setter. A reported figure applies whatever the path: after 1000 is set, each path
        // answers 1000, until `std::nullopt` hands the question back to Java. A reported 0 counts
        // as set.
        const std::scoped_lock lock(ms_reportedLock);
        if (ms_reportedAvailableSize) {
            return *ms_reportedAvailableSize;
        }
    }
    return CallHelper<std::int64_t>("GetAvailableSize", {path});
}

void Native::SetReportedAvailableSize(std::optional<std::int64_t> bytes) {
    const std::scoped_lock lock(ms_reportedLock);
    ms_reportedAvailableSize = bytes;
}

std::int64_t Native::GetTotalSize(const std::string& path) {
    return CallHelper<std::int64_t>("GetTotalSize", {path});
}

void Native::PlayVideo(const std::string& path) {
    CallHelper("PlayVideo", {path, nullptr});
}

bool Native::IsPlayingVideo() {
    return CallHelper<bool>("IsPlayingVideo");
}

std::string Native::GetNetWorkType() {
    {
        const std::scoped_lock lock(ms_reportedLock);
        if (ms_reportedNetWorkType) {
            // The text is copied while the lock is held, so a setter on another thread cannot
            // change it midway.
            return *ms_reportedNetWorkType;
        }
    }
    return CallHelper<std::string>("GetApnInfo", {std::int32_t{0}});
}

void Native::SetReportedNetWorkType(std::optional<std::string> type) {
    const std::scoped_lock lock(ms_reportedLock);
    ms_reportedNetWorkType = std::move(type);
}

void Native::RestartApplication() {
    // On this desktop the player is the application and restarts its own process; the Java helper, which
    // restarts a phone's app, has no part in it.
    Engine::Application::Restart();
}

void Native::SendShareFile(const std::string& filePath) {
    CallHelper("ShareFile", {filePath});
}

void Native::OpenReview(const std::string&, bool) {}

void Native::SaveInKeyChain(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&) {}

// Answers an empty text even for a key just passed to `SaveInKeyChain`, which stores nothing.
std::string Native::GetValueFromKeChain(const std::string&, const std::string&) {
    return "";
}

void Native::DeleteKeyChainData(const std::string&) {}

void Native::JNIAttachThread() {
    // Nothing records this attachment, unlike the one in `JNICall`: the caller must pair it with
    // `JNIDetachThread` on the same thread.
    if (!ZqApplication::IsMainThread()) {
        Engine::JavaVm::AttachCurrentThread();
    }
}

void Native::JNIDetachThread() {
    if (!ZqApplication::IsMainThread()) {
        Engine::JavaVm::DetachCurrentThread();
    }
}

void Native::JNICall(const Engine::Action& action) {
    // Must stay a named local: an unnamed temporary would be destroyed, and the thread detached,
    // before the action ran.
    const Attachment attachment;
    action();
}

int Native::GetKeyboardHeight() {
    try {
        return kp::AndroidLibrary::VisibleKeyboardHeight();
    } catch (const std::exception& error) {
        // The failure ends here, so a caller cannot tell a result of 0 for an error from a
        // measured height of 0.
        Engine::Console::LogError("GetKeyboardHeight " + std::string(error.what()));
        return 0;
    }
}

} // namespace ZqFrame
