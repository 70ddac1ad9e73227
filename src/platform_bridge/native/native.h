#pragma once

#include "java/java_object.h"
#include "runtime/delegate.h"

#include <concepts>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace ZqFrame {

/// The framework's own door to the phone: each operation calls one static method of the framework's Java
/// helper class. Any thread may call; off the main thread a call attaches its thread to the Java VM for its
/// length. A failing Java call raises its `Engine::JavaError` to the caller; there are no defaults.
class ZQ_CLASS Native {
public:
    enum class BatteryState { Unknown = -1, Normal = 0, Recharging = 1, Full = 2 };

    static BatteryState GetBatteryState();
    /// Percent; the desktop answers -1 without a battery.
    static int GetBatteryLevel();

    static void ScheduleNativeNotification(int iNotificationId, const std::string& pushTitle,
                                           const std::string& strPushMessage, const std::string& strParams,
                                           std::int64_t pushTimeInMillSeconds);
    static void UnscheduleNativeNotification(int iNotificationId);

    /// Reads the memory figures that the three getters then answer, in the Java helper's unit (kilobytes).
    static void UpdateMemInfo();
    static int GetTotalPssMemory();
    static int GetOtherPssMemory();
    static int GetNativePssMemory();

    /// Free and total bytes of the volume that holds the path.
    static std::int64_t GetAvailableSize(const std::string& path);
    /// While set, `GetAvailableSize` answers this figure without asking Java, as a test sets a device fact.
    ZQ_NATIVE static void SetReportedAvailableSize(std::optional<std::int64_t> bytes);
    static std::int64_t GetTotalSize(const std::string& path);

    static void PlayVideo(const std::string& path);
    static bool IsPlayingVideo();

    /// The Java helper's network type text: "wifi", "ethernet" or "none" on the desktop.
    static std::string GetNetWorkType();
    /// While set, `GetNetWorkType` answers this text without asking Java, as a test sets a device fact.
    ZQ_NATIVE static void SetReportedNetWorkType(std::optional<std::string> type);
    /// Restarts the player's process with its arguments after the current frame, as a phone restarts the app.
    static void RestartApplication();
    static void SendShareFile(const std::string& filePath);

    /// These belong to the other mobile platform and do nothing here.
    static void InitNativeNotification() {}
    static void OpenReview(const std::string& url, bool inApp);
    static int TestOpenReview() { return -1; }
    static void SaveInKeyChain(const std::string& service, const std::string& keyName,
                               const std::string& keyText, const std::string& valueName,
                               const std::string& valueText);
    static std::string GetValueFromKeChain(const std::string& service, const std::string& key);
    static void DeleteKeyChainData(const std::string& service);

    /// Off the main thread, attach the calling thread to the Java VM, or detach it.
    static void JNIAttachThread();
    static void JNIDetachThread();

    /// Runs the action with the thread attached as above, and detaches it again, also when the action fails.
    /// A thread that was attached already stays so.
    static void JNICall(const Engine::Action& action);
    template <class Function>
        requires std::invocable<Function&> && (!std::is_void_v<std::invoke_result_t<Function&>>)
    ZQ_NATIVE static auto JNICall(Function function) {
        const Attachment attachment;
        return function();
    }

    /// The soft keyboard's height in pixels: the screen's height less the visible frame of the activity's
    /// view. 0 on any failure, which is logged. For the main thread.
    static int GetKeyboardHeight();

private:
    /// Attaches a thread other than the main one for its life, unless it is attached already.
    class Attachment {
    public:
        Attachment();
        ~Attachment();
        Attachment(const Attachment&) = delete;
        Attachment& operator=(const Attachment&) = delete;

    private:
        bool _attached = false;
    };

    template <class Result = void>
    static Result CallHelper(const char* method, const Engine::JavaArguments& arguments = {});
    static Engine::Ref<Engine::JavaObject> JavaClass();

    static inline std::mutex ms_lock;
    static inline std::mutex ms_reportedLock;
    static inline std::optional<std::int64_t> ms_reportedAvailableSize;
    static inline std::optional<std::string> ms_reportedNetWorkType;
    static inline Engine::Ref<Engine::JavaObject> ms_java_class;
};

} // namespace ZqFrame
