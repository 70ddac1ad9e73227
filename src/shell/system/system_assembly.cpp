/*
 * Fills the hooks of SystemAssembly with the services and functions of the shell, so that the
 * system can start and call them. A constant's initialiser does this during static initialisation,
 * when it only stores functions; their work happens once they are called. Dialogs are split
 * between an application-wide pop-up stack and the current stage's own.
 */
#include "core/system/system_assembly.h"

#include "actions/driver/zq_action_behaviour.h"
#include "assets/service/asset_service.h"
#include "assets/service/scene_loader.h"
#include "assets/shaders/shader_manager.h"
#include "core/callbacks/event_manager.h"
#include "core/log/diagnostic.h"
#include "core/routines/custom_time_manager.h"
#include "core/services/services.h"
#include "core/system/system_manager.h"
#include "media/camera/zq_camera_manager.h"
#include "net/version/version_info.h"
#include "platform_bridge/core/proxy_sdk.h"
#include "runtime/errors.h"
#include "scene/scene_object.h"
#include "shell/stages/base_stage.h"
#include "shell/stages/stage_runner.h"
#include "ui/popups/pop_manager.h"

namespace ZqFrame {
namespace {

using Engine::Ref;

// A plain function, not a coroutine: the component is added during the call, and the caller gets
// the service's own initialisation steps to run.
template <class Service>
Engine::Steps AddService(SystemManager& system) {
    return system.sceneObject().AddComponent<Service>()->Initialize();
}

Engine::Steps AddActionDriver(SystemManager& system) {
    system.sceneObject().AddComponent<ZqAction::ZqActionBehaviour>();
    co_return;
}

// With the shader manager disabled this ends without adding anything, so its place in the service
// list does no work.
Engine::Steps AddShaderService(SystemManager& system) {
    if (system.EnableShaderManager()) {
        Diagnostic::Log("SystemManager: ShaderManager", true);
        co_yield AddService<ShaderManager>(system);
    }
}

Engine::Steps MeasureResolution(SystemManager& system) {
    system.InitRawResolution();
    co_return;
}

/// A system dialog goes to the application-wide stack, any other to the current stage's: none while there is
/// no stage.
Ref<PopManager> StackForDialog(bool isSystemDialog) {
    const Ref<SystemManager> system = SystemManager::getInstance();
    if (!system) {
        return nullptr;
    }
    if (isSystemDialog) {
        return system->PopManager();
    }
    // A current stage that is not a BaseStage casts to null and gives no stack, just like having
    // no stage.
    const Ref<BaseStage> stage = system->GetStage().As<BaseStage>();
    return stage ? stage->PopMgr() : nullptr;
}

void GivePopUpStack(SystemManager& system) {
    system.SetPopManager(Engine::New<PopManager>());
    PopLayout::StackFor = &StackForDialog;
}

// Uses the application-wide stack, so the dialog does not depend on a stage. The panel gets no
// descriptor.
Ref<PopLayout> ShowDialog(SystemManager& system, const Engine::Type& panelType, bool mode) {
    const Ref<PopManager> stack = system.PopManager();
    const Ref<PopLayout> layout = Engine::New<PopLayout>(mode, false);
    layout->setContent(panelType, nullptr, stack);
    layout->show(stack);
    return layout;
}

Engine::Steps UnloadUnusedAssets(bool clearCache) {
    const Ref<IAssetService> assets = Services::GetAssetService();
    if (!assets) {
        throw Engine::InvalidOperationError(
            "Assets cannot be unloaded before the asset service has started.");
    }
    // Loaded assets and, on request, the cache are let go first, because the engine's unload
    // further down can only free what is no longer in use.
    assets->UnloadUnusedLoadedAsset();
    if (clearCache) {
        assets->ClearCacheAssets();
    }
    co_yield Engine::NextFrame;
    // The host's memory is not collected, so the collection step only waits its frame.
    co_yield Engine::NextFrame;
    assets->RequestUnloadOvaneUnusedAsset();
    Diagnostic::Log("SystemManager UnloadUnusedAsset begin", true);
    // Holds the routine until the unload is over, so a caller that yields on it continues with the
    // memory already freed.
    while (assets->AssetUnloading()) {
        co_yield Engine::NextFrame;
    }
    Diagnostic::Log("SystemManager UnloadUnusedAsset end", true);
}

// An empty optional means that there is no live stage, which differs from a stage whose name is
// empty.
std::optional<std::string> StageName(const Ref<IStage>& current) {
    const Ref<BaseStage> stage = current.As<BaseStage>();
    if (!stage || stage->Destroyed()) {
        return std::nullopt;
    }
    return stage->stageName;
}

// Nothing reads the constant; it exists so that its initialiser runs at start-up.
[[maybe_unused]] const bool systemIsAssembled = [] {
    SystemAssembly::prepare = {
        [](SystemManager&) { return ZqPlugins::VersionInfo::InitializeAtStart(); },
    };
    // Each entry takes the system and returns steps, so work that adds no service, such as
    // MeasureResolution, can stand in the same list.
    SystemAssembly::services = {
        &AddActionDriver,
        &AddService<AssetService>,
        &AddService<SceneLoader>,
        &AddService<EventManager>,
        &AddShaderService,
        &AddService<ZqCameraManager>,
        &AddService<CustomTimeManager>,
        &MeasureResolution,
        &AddService<StageRunner>,
    };
    SystemAssembly::perFrame = {
        [] { kp::ProxySDK::getInstance()->Update(); },
    };
    SystemAssembly::created = &GivePopUpStack;
    SystemAssembly::showDialog = &ShowDialog;
    SystemAssembly::unloadUnusedAssets = &UnloadUnusedAssets;
    SystemAssembly::stageName = &StageName;
    return true;
}();

} // namespace
} // namespace ZqFrame
