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

/// A virtual X display of its own for the life of the test, on a number that the server picks free.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int channel[2];
        if (pipe(channel) != 0) {
            return;
        }
        _server = fork();
        if (_server == 0) {
            close(channel[0]);
            const std::string fd = std::to_string(channel[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1000x24", "-nolisten",
                   "tcp", nullptr);
            _exit(127);
        }
        close(channel[1]);
        char number[16] = {};
        const ssize_t length = read(channel[0], number, sizeof(number) - 1);
        close(channel[0]);
        if (length > 0) {
            setenv("DISPLAY", (":" + std::string(number, static_cast<std::size_t>(length) - 1)).c_str(), 1);
        }
    }
    ~VirtualDisplay() {
        if (_server > 0) {
            kill(_server, SIGTERM);
            waitpid(_server, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

private:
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
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    // The button sits in the middle of the window.
    const std::string click = "xdotool search --sync --name 'Pelindra click test' "
                              "mousemove --window %1 150 200 click 1";
    ASSERT_EQ(RunCommand(click), 0);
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
