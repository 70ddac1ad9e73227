/*
 * Sets the engine up around each test and drives its frames. The constructor points the
 * application at scratch folders, fixes the frame step and listens to the console; the destructor
 * shuts the frame loop down and then checks for errors that nobody took. `Pack` writes the package
 * below the same scratch folder in which `BundlePath` looks.
 */
#include "support/engine_test.h"

#include "host/application.h"
#include "packer.h"
#include "render/graphics.h"
#include "scene/frame_loop.h"
#include "scene/time.h"

#include <chrono>
#include <thread>

namespace Testing {

using namespace Engine;

EngineTest::EngineTest() {
    Application::SetFolders(scratch / "package", scratch / "data");
    Time::SetFrameStep(FrameLength);
    _listener = [this](const std::string& message, const std::string&, LogType type) {
        messages.push_back(message);
        if (type != LogType::Log && type != LogType::Warning) {
            _errors.push_back(message);
        }
    };
    Console::MessageReceived += _listener;
}

EngineTest::~EngineTest() {
    // Comes before the listener is removed, so that errors logged during the shutdown still count.
    FrameLoop::Shutdown();
    // The flag is static and would otherwise carry over into the next test.
    presentsFrames = false;
    Console::MessageReceived -= _listener;
    EXPECT_THAT(_errors, testing::IsEmpty()) << "The console got errors that the test did not expect.";
}

void EngineTest::RunFrame() {
    FrameLoop::RunFrame();
    if (presentsFrames) {
        Graphics::PresentFrame();
    }
}

void EngineTest::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        RunFrame();
    }
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, int seconds) {
    constexpr int FastFrames = 300;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The condition is tested before the deadline, so one that already holds runs no frame.
    for (int frame = 0; !condition(); ++frame) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        RunFrame();
        if (frame > FastFrames) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

void EngineTest::Pack(const Files& content, std::vector<std::filesystem::path> baseFolders,
                      int resourceVersion) {
    const ScratchFolder folder;
    WriteFiles(folder.Path(), content);
    // Goes last, after the base folders that it is laid over.
    baseFolders.push_back(folder.Path());
    Pack::WritePackage({baseFolders, scratch / "package", resourceVersion});
}

std::filesystem::path EngineTest::BundlePath(const std::string& name) const {
    return scratch / "package/assets/AssetBundles/Android" / name;
}

std::vector<std::string> EngineTest::TakeErrors() {
    // Leaves the list empty, so the destructor sees only later errors.
    return std::exchange(_errors, {});
}

} // namespace Testing
