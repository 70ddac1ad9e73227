/*
 * Keeps the application's process-wide state and passes the host's signals on to the frame loop
 * and to listeners. Quitting and restarting only record a request here, to be read through
 * `RequestedExitCode` and `IsRestartRequested`. Focus and pause signals are compared with the
 * stored state, so repeats go no further.
 */
#include "host/application.h"

#include "runtime/console.h"
#include "runtime/lifetime.h"
#include "scene/frame_loop.h"

namespace Engine {
namespace {

struct ApplicationState {
    std::string package;
    std::string data;
    int targetFrameRate = -1;
    bool isPlaying = true;
    bool isFocused = true;
    bool isPaused = false;
    std::optional<int> exitCode;
    bool isRestartRequested = false;
};

ApplicationState& State() {
    return Immortal<ApplicationState>();
}

std::string FolderName(const std::filesystem::path& folder) {
    // Appending an empty part ends the path with a separator, which `parent_path` then strips:
    // `/x/a/../b` becomes `/x/a/../b/`, then `/x/b/`, then `/x/b`. A folder given with or without
    // a closing separator comes out the same.
    return (std::filesystem::absolute(folder) / "").lexically_normal().parent_path();
}

} // namespace

decltype(Application::LowMemory) Application::LowMemory;
Event<void(bool)> Application::FocusChanged;
Event<void()> Application::Quitting;

bool Application::IsPlaying() {
    return State().isPlaying;
}
void Application::SetPlaying(bool playing) {
    State().isPlaying = playing;
}
std::string Application::DataPath() {
    return State().package;
}
std::string Application::StreamingAssetsPath() {
    return "jar:file://" + State().package + "!assets";
}
std::string Application::PersistentDataPath() {
    return State().data;
}

void Application::SetFolders(const std::filesystem::path& package, const std::filesystem::path& data) {
    State().package = FolderName(package);
    State().data = FolderName(data);
}

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int rate) {
    State().targetFrameRate = rate;
}
bool Application::IsFocused() {
    return State().isFocused;
}
bool Application::IsPaused() {
    return State().isPaused;
}

void Application::Quit(int exitCode) {
    // The first code wins: `Quit(3)` followed by `Quit(0)` leaves 3.
    State().exitCode = State().exitCode.value_or(exitCode);
}
std::optional<int> Application::RequestedExitCode() {
    return State().exitCode;
}

void Application::Restart() {
    // A plain quit already under way is not turned into a restart, but a second restart request
    // passes. A `Quit(5)` after a restart changes nothing: the code stays 0 and the restart flag
    // stays set.
    if (State().exitCode && !State().isRestartRequested) {
        Console::LogWarning("The application is quitting already; it is not restarted.");
        return;
    }
    Console::Log("The application restarts after this frame.");
    State().isRestartRequested = true;
    Quit(0);
}
bool Application::IsRestartRequested() {
    return State().isRestartRequested;
}

void Application::SignalFocus(bool hasFocus) {
    // The new state is stored before anyone is told, so listeners that ask `IsFocused` get the new
    // value. Focus starts as true, so a first signal of true is dropped.
    if (std::exchange(State().isFocused, hasFocus) == hasFocus) {
        return;
    }
    FrameLoop::TellFocusChanged(hasFocus);
    Guarded([&] { FocusChanged(hasFocus); });
}

void Application::SignalPause(bool isPaused) {
    if (std::exchange(State().isPaused, isPaused) != isPaused) {
        FrameLoop::TellPauseChanged(isPaused);
    }
}

bool Application::RequestAdvertisingIdentifierAsync(const AdvertisingIdentifierCallback& /*callback*/) {
    // Answers false at once, and the callback is not called.
    return false;
}

void Application::SignalLowMemory() {
    Guarded(LowMemory);
}

} // namespace Engine
