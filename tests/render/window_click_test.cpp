/*
 * Sends a real mouse click through an X server to a window and checks that the button in it is
 * pressed once. The fixture first turns leak checks off and starts a virtual display, so that
 * DISPLAY is set before the window opens. The test then runs frames, lets xdotool click, and runs
 * more frames until the event has travelled through the window and the event system to the button.
 */
#include "canvas/button.h"
#include "canvas/canvas.h"
#include "canvas/graphic_raycaster.h"
#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "host/screen.h"
#include "host/window.h"
#include "input/event_system.h"
#include "render/graphics.h"
#include "support/engine_test.h"

#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
// Set only in a build with the address sanitizer; in others LeakChecksOff does nothing.
#define PELINDRA_LEAK_CHECKS 1
#endif
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace Testing {
namespace {

using namespace Engine;

/// A virtual X display of its own for the life of the test, on the first free number from one that the
/// process picks.
class VirtualDisplay {
public:
    VirtualDisplay() {
        // Starting from the process id keeps tests that run side by side apart: process 1234
        // begins at 100 + 34 = 134 and tries up to 40 numbers.
        const int first = 100 + static_cast<int>(getpid() % 400);
        for (int number = first; number < first + 40 && _server <= 0; ++number) {
            Start(number);
        }
    }
    ~VirtualDisplay() {
        // The check matters because kill with -1 would signal every process it may reach. Waiting
        // afterwards reaps the server.
        if (_server > 0) {
            kill(_server, SIGTERM);
            waitpid(_server, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

private:
    static constexpr int WaitSteps = 100;

    void Start(int number) {
        const std::string name = ":" + std::to_string(number);
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        // Either file means that the number is taken.
        if (access(socket.c_str(), F_OK) == 0 || access(lock.c_str(), F_OK) == 0) {
            return;
        }
        const pid_t server = fork();
        if (server == 0) {
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "800x1000x24", "-nolisten", "tcp", nullptr);
            // Reached only if Xvfb could not be started. _exit skips the exit handlers and buffers
            // copied from the parent.
            _exit(127);
        }
        // Waits up to 100 * 50 ms = 5 seconds for the socket. A server that ends before that is
        // reaped here, and the constructor goes on to the next number.
        for (int step = 0; step < WaitSteps; ++step) {
            if (waitpid(server, nullptr, WNOHANG) == server) {
                return;
            }
            if (access(socket.c_str(), F_OK) == 0) {
                _server = server;
                setenv("DISPLAY", name.c_str(), 1);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // The server never became ready, so it is ended and reaped before another number is tried.
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }

    pid_t _server = -1;
};

int RunCommand(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
}

/// The X and D-Bus client libraries keep what they allocate at start for the life of the process, which the
/// leak checker would count against the test.
class LeakChecksOff {
public:
    LeakChecksOff() {
#ifdef PELINDRA_LEAK_CHECKS
        __lsan_disable();
#endif
    }
    ~LeakChecksOff() {
#ifdef PELINDRA_LEAK_CHECKS
        __lsan_enable();
#endif
    }
    LeakChecksOff(const LeakChecksOff&) = delete;
    LeakChecksOff& operator=(const LeakChecksOff&) = delete;
};

class WindowClickTest : public EngineTest {
protected:
    // Declared before the display, so it is constructed first and destroyed last.
    LeakChecksOff leakChecksOff;
    VirtualDisplay display;
};

TEST_F(WindowClickTest, AClickInARealWindowPressesTheButton) {
    Window::Open({.width = 300, .height = 400, .title = "Pelindra click test"});
    ASSERT_FALSE(Window::IsHeadless());
    New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
    auto root = New<SceneObject>("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    auto object = New<SceneObject>("Button", root->transform());
    object->AddComponent<RectTransform>()->SetSizeDelta({120, 60});
    object->AddComponent<Image>()->SetColor(Color::Green());
    int clicks = 0;
    object->AddComponent<Button>()->OnClick().AddListener([&] { ++clicks; });

    const auto frame = [] {
        Window::PumpEvents();
        RunFrames(1);
        Graphics::PresentFrame();
    };
    // Gives the window and the layout some frames to settle before the click.
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    // The button sits in the middle of the window.
    const std::string click = "xdotool search --sync --name 'Pelindra click test' "
                              "mousemove --window %1 150 200 click 1";
    ASSERT_EQ(RunCommand(click), 0);
    // The click waits in the window's queue until a frame pumps it. The button spans 90 to 210
    // across and 170 to 230 down, so (150, 200) hits its centre.
    const bool isClicked = RunUntil(
        [&] {
            frame();
            return clicks > 0;
        },
        10);
    EXPECT_TRUE(isClicked);
    EXPECT_EQ(clicks, 1);
    Window::Close();
}

} // namespace
} // namespace Testing
