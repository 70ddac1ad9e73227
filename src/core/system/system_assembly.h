#pragma once

#include "runtime/ref.h"
#include "runtime/steps.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Type;
}

namespace ZqFrame {

class IStage;
class PopLayout;
class SystemManager;

/// What the system manager runs and shows without naming it: the steps of its start-up, the batches of every
/// frame, its pop-up stack, the unloading of assets and the current stage's name. The application's
/// assembly, which lies on top, fills it in when the program starts.
struct SystemAssembly {
    /// A step of the start-up; it may add components and services to the system object.
    using Step = Engine::Steps (*)(SystemManager& system);

    /// Before the services: what the start reads first.
    static inline std::vector<Step> prepare;
    /// The services, in the order in which they start.
    static inline std::vector<Step> services;
    /// Run every frame after the main-thread batch.
    static inline std::vector<void (*)()> perFrame;

    /// Gives the running system manager its pop-up stack.
    static inline void (*created)(SystemManager& system) = nullptr;
    /// A pop-up in the system manager's stack with a panel of the type.
    static inline Engine::Ref<PopLayout> (*showDialog)(SystemManager& system, const Engine::Type& panelType,
                                                       bool mode) = nullptr;
    /// Unloads the assets that nothing uses, and with `clearCache` the asset cache too, then waits until the
    /// engine has unloaded its own.
    static inline Engine::Steps (*unloadUnusedAssets)(bool clearCache) = nullptr;
    /// The stage's name while it lives; none otherwise.
    static inline std::optional<std::string> (*stageName)(const Engine::Ref<IStage>& stage) = nullptr;
};

} // namespace ZqFrame
