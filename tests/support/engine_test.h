#pragma once

#include "bundle/bundle.h"
#include "runtime/console.h"
#include "scene/scene_object.h"
#include "support/folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace Testing {

/// The real frame loop at 30 fixed frames a second, with a scratch folder for its package and its data.
/// An error on the console that the test has not taken with `TakeErrors` fails it.
class EngineTest : public testing::Test {
protected:
    static constexpr float FrameLength = 1.0f / 30;

    EngineTest();
    ~EngineTest() override;

    /// Runs frames, each handed to the driver as the player hands it when `presentsFrames` is set.
    static void RunFrames(int count = 1);

    /// Runs frames until the condition holds, and answers whether it did in time. Frames slow down to a
    /// millisecond each after the first few hundred, which leaves time for other threads and processes.
    [[nodiscard]] static bool RunUntil(const std::function<bool()>& condition, int seconds = 30);

    /// Packs content, laid over the given folders, as the running package.
    void Pack(const Files& content, std::vector<std::filesystem::path> baseFolders = {},
              int resourceVersion = 1'000'000);
    std::filesystem::path BundlePath(const std::string& name) const;

    /// The console's errors, assertions and exceptions since the last call.
    std::vector<std::string> TakeErrors();

    template <class T>
    static Engine::Ref<T> Spawn(std::string name = "Object") {
        return Engine::New<Engine::SceneObject>(std::move(name))->AddComponent<T>();
    }

    /// Whether each frame ends as the player's does, drawn to the window and finished by the driver. Left
    /// off, the software driver keeps queuing the frames' drawing until its own limit makes it draw them.
    static inline bool presentsFrames = false;

    ScratchFolder scratch;
    /// Everything that was written to the console.
    std::vector<std::string> messages;

private:
    static void RunFrame();

    Engine::LogCallback _listener;
    std::vector<std::string> _errors;
};

} // namespace Testing
