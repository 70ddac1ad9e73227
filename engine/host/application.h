#pragma once

#include "runtime/event.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Engine {

enum class ZQ_ENUM RuntimePlatform { Android, IOS, OSX, Windows };

/// The running program: its folders, its frame rate and the signals that it gets from the system.
class ZQ_CLASS Application {
public:
    /// Answers the device's advertising identifier, whether tracking is allowed, and an error text.
    using AdvertisingIdentifierCallback =
        Delegate<void(std::string, bool, std::string), struct AdvertisingIdentifierCallbackTag>;

    static Event<void(), struct LowMemoryCallbackTag> LowMemory;
    static Event<void(bool)> FocusChanged;
    static Event<void()> Quitting;

    /// The desktop stands in for the phone.
    ZQ_PROPERTY static RuntimePlatform Platform() { return RuntimePlatform::Android; }
    ZQ_PROPERTY static bool IsMobilePlatform() { return true; }
    ZQ_PROPERTY static bool IsEditor() { return false; }

    /// False only while a tool works on content.
    ZQ_PROPERTY static bool IsPlaying();
    ZQ_NATIVE static void SetPlaying(bool playing);

    /// The package folder.
    ZQ_PROPERTY static std::string DataPath();
    /// The address of the package's streaming files: "jar:file://PACKAGE!assets".
    ZQ_PROPERTY static std::string StreamingAssetsPath();
    /// The folder for what must outlast the process.
    ZQ_PROPERTY static std::string PersistentDataPath();
    ZQ_PROPERTY static std::string TemporaryCachePath() { return PersistentDataPath() + "/cache"; }
    ZQ_NATIVE static void SetFolders(const std::filesystem::path& package, const std::filesystem::path& data);

    /// Frames a second; 0 or less leaves the choice to the player.
    ZQ_PROPERTY static int TargetFrameRate();
    ZQ_PROPERTY static void SetTargetFrameRate(int rate);

    ZQ_PROPERTY static bool IsFocused();
    ZQ_PROPERTY static bool IsPaused();

    /// Asks for the advertising identifier, and answers whether the callback will be called. A desktop has
    /// no such identifier, so it answers false and never calls.
    static bool RequestAdvertisingIdentifierAsync(const AdvertisingIdentifierCallback& callback);

    /// Ends the program after the current frame. The first request's code holds.
    static void Quit(int exitCode = 0);
    ZQ_NATIVE static std::optional<int> RequestedExitCode();
    /// Ends the program after the current frame and starts it again with the same arguments, as a phone
    /// restarts an app. Does nothing once a plain quit was asked for.
    static void Restart();
    ZQ_NATIVE static bool IsRestartRequested();

    /// Opens a web address, http or https, with the desktop's handler, started without a shell. Every other
    /// address is refused with a warning. Answers whether it was handed on.
    static bool OpenURL(const std::string& url);
    /// Takes the place of the desktop's handler, as tests do; an empty one gives it back.
    ZQ_NATIVE static void SetUrlHandler(std::function<void(const std::string&)> handler);
    /// Whether the address is one that `OpenURL` hands on.
    static bool IsOpenableUrl(const std::string& url);

    /// For the window: they tell every active behaviour of a change.
    ZQ_NATIVE static void SignalFocus(bool hasFocus);
    ZQ_NATIVE static void SignalPause(bool isPaused);
    ZQ_NATIVE static void SignalLowMemory();
};

} // namespace Engine
