/*
 * Ties the Lua VM to the system manager's start-up, memory sweeps and restarts. At start-up the VM
 * initializes in a routine of its own, and the first stage waits until it is registered and
 * available. A restart passes from the request through a delay to Reload, which first cuts the
 * links between host objects and scripts, then clears the VM, initializes it again and enters the
 * game. The firstStage field carries the wanted stage across that restart.
 */
#include "shell/game/lua_game_system.h"

#include "actions/nodes/cc_node.h"
#include "assets/service/i_asset_service.h"
#include "core/log/diagnostic.h"
#include "core/log/log.h"
#include "core/routines/routine.h"
#include "core/services/services.h"
#include "debug/overlay/debug_canvas.h"
#include "lua_host/components/destroy_listener.h"
#include "lua_host/events/event_center.h"
#include "lua_host/vm/object_sweep.h"
#include "lua_host/vm/u_lua_manager.h"
#include "net/images/download_service.h"
#include "runtime/format.h"
#include "shell/game/lua_base_stage.h"

namespace ZqLua {
namespace {

using Engine::Ref;
using LuaFramework::ULuaManager;
using ZqFrame::Diagnostic;
using ZqFrame::Log;
using ZqFrame::Routine;
using ZqFrame::Services;

// Counted in frames: the wait below logs at its frames 0, 100, 200 and so on.
constexpr int WaitLogInterval = 100;

// One setting for the whole program, because its accessors are static and need no system object.
bool collectLua = false;

void Written(const std::string& message) {
    Diagnostic::Log(message, true);
}

// Asks for the host afresh on each call, so no reference to a host from before a restart is kept.
bool IsLuaReady() {
    const Ref<ULuaManager> host = ULuaManager::instance();
    return host->Registered() && host->available();
}

} // namespace

Ref<LuaGameSystem> LuaGameSystem::Instance() {
    const Ref<SystemManager> system = getInstance();
    if (!system) {
        return nullptr;
    }
    const Ref<LuaGameSystem> lua = system.As<LuaGameSystem>();
    if (!lua) {
        throw Engine::InvalidCastError("The system manager is not a LuaGameSystem.");
    }
    return lua;
}

bool LuaGameSystem::CollectLua() {
    return collectLua;
}

void LuaGameSystem::SetCollectLua(bool collect) {
    collectLua = collect;
}

void LuaGameSystem::Tick() {
    SystemManager::Tick();
    // Host handles give their Lua values back as they are released, so a collection finds nothing left
    // over: `CollectLua` costs nothing here.
}

Engine::Steps LuaGameSystem::InitSystem() {
    Log::Info("LuaGameSystem InitSystem");
    // Started but not awaited, so the base start-up runs beside it. EnterFirstStage is where the
    // two meet.
    ZqFrame::OvaneRoutine::StartRoutine(*this, ULuaManager::instance()->Initialize());
    co_yield SystemManager::InitSystem();
}

Engine::Steps LuaGameSystem::EnterFirstStage() {
    co_yield SystemManager::EnterFirstStage();
    // Has no time limit: while the VM does not become ready, the routine keeps yielding and the
    // log line shows which of the two conditions is missing.
    for (int waited = 0; !IsLuaReady(); ++waited) {
        if (waited % WaitLogInterval == 0) {
            const Ref<ULuaManager> host = ULuaManager::instance();
            Log::Info(Engine::Format("LuaGameSystem wait ULuaManager Registered={0} available={1}",
                                     host->Registered(), host->available()));
        }
        co_yield Engine::NextFrame;
    }
    Log::Info(Engine::Format("LuaGameSystem EnterFirstStage firstStage:{0}", firstStage));
    // With no first stage named, the routine ends here and shows nothing.
    if (!firstStage.empty()) {
        ShowLuaStage(firstStage, true);
    }
}

// The request is dropped when the VM is unavailable, not queued, so the caller has to ask again.
void LuaGameSystem::ShowLuaStage(const std::string& luaType, bool needLoadScene) {
    if (!ULuaManager::instance()->available()) {
        Written("ULuaManager available is false, Ignore request. ShowLuaStage:" + luaType);
        return;
    }
    showStage<LuaBaseStage>(luaType, needLoadScene);
}

void LuaGameSystem::NotifyGC() {
    Written("LuaGameSystem: NotifyGC");
    // The VM is collected before the base class does its part, so what only dead Lua values held
    // can already be free by then.
    ULuaManager::GC();
    SystemManager::NotifyGC();
}

Engine::Steps LuaGameSystem::UnloadUnusedAsset(bool cache) {
    // The host's memory is not collected; only the VM's is.
    ULuaManager::GC();
    co_yield SystemManager::UnloadUnusedAsset(cache);
}

void LuaGameSystem::RequestUnloadUnusedAsset(bool cache, int delayFrame) {
    StartRoutine(RequestUnloadImp(cache, delayFrame));
}

Engine::Steps LuaGameSystem::RequestUnloadImp(bool cache, int delayFrame) {
    // A negative delay counts as 0. Without the max, -5 would become 4294967291 frames in the
    // unsigned conversion.
    co_yield Routine::WaitForNumberOfFrames(static_cast<std::uint32_t>(std::max(delayFrame, 0)));
    co_yield UnloadUnusedAsset(cache);
}

Engine::Steps LuaGameSystem::reload(bool cache, int delayFrame) {
    co_yield Routine::WaitForNumberOfFrames(static_cast<std::uint32_t>(std::max(delayFrame, 0)));
    // Names the base class explicitly, which bypasses the override above and its Lua collection.
    // This method and Reload differ only in the case of one letter.
    co_yield SystemManager::UnloadUnusedAsset(cache);
}

void LuaGameSystem::RequestRestartLuaVM(const std::string& stageName, float delay) {
    Written("Request Restart LuaVM");
    ULuaManager::instance()->RequestStopService();
    // Stored before the check for a running restart, so a later request can still change the
    // stage. An empty name keeps the current one.
    if (!stageName.empty()) {
        firstStage = stageName;
    }
    if (_isRestarting) {
        return;
    }
    StartRoutine(Restart(delay));
}

Engine::Steps LuaGameSystem::Restart(float delay) {
    _isRestarting = true;
    // Clears the flag in a destructor, so it also falls when the restart throws or its routine is
    // destroyed midway. A flag left set would block later restarts.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } const done{_isRestarting};
    co_yield RestartLuaVM(delay);
}

// Both branches yield before Reload, so the VM is not closed inside the very call that asked for
// the restart. A negative delay is treated like 0.
Engine::Steps LuaGameSystem::RestartLuaVM(float delay) {
    if (delay > 0) {
        co_yield Engine::WaitSeconds(delay);
    } else {
        co_yield Engine::WaitEndOfFrame();
    }
    co_yield Reload();
}

// The order matters: handlers, observers, nodes and listeners are cleared while the VM still
// exists, since they may lead back into it. Only then is the VM cleared.
Engine::Steps LuaGameSystem::Reload() {
    ZqFrame::Extensions::GameDebug::DebugCanvas::ClearLuaHandlers();
    EventCenter::instance()->ClearAllObserver();
    clearCCNode();
    clearAppDestroyListener();
    if (const Ref<ZqFrame::DownloadService> downloads = Services::GetService<ZqFrame::DownloadService>()) {
        downloads->Destory();
    }
    if (const Ref<ZqFrame::IAssetService> assets = Services::GetAssetService()) {
        assets->UnloadUnusedAssetOrBundle();
    }
    Written("LuaGameSystem ULuaManager.Clear");
    ULuaManager::Clear();
    Written("LuaGameSystem ULuaManager.Initialize");
    // Fetches the instance again after Clear and waits for it, so EnterGame starts after the
    // initialization has run.
    co_yield ULuaManager::instance()->Initialize();
    EnterGame();
}

// Finds the nodes through the VM's translator, so it has to run before the VM is cleared; a VM
// that is not ready has nothing to walk.
void LuaGameSystem::clearCCNode() {
    Written("LuaGameSystem clearCCNode");
    const Ref<ULuaManager> host = ULuaManager::instance();
    if (!host->IsReady()) {
        return;
    }
    LuaFramework::ObjectSweep::DisposeType(
        host->GetState().Translator(), Engine::TypeOf<ZqAction::CCNode>(),
        [](Engine::Object& held) { onCCNodeClear(dynamic_cast<ZqAction::CCNode&>(held)); });
}

void LuaGameSystem::onCCNodeClear(ZqAction::CCNode& node) {
    // Timers and actions could otherwise still fire on the node after its script side is gone.
    node.UnscheduleAllSelectors();
    node.StopAllActions();
}

void LuaGameSystem::clearAppDestroyListener() {
    Written("LuaGameSystem clearAppDestroyListener");
    using ZqPlugins::ScriptBinding::DestroyListener;
    if (const Ref<DestroyListener> listener = sceneObject().GetComponent<DestroyListener>()) {
        listener->ClearLuaCallbacks();
    }
}

} // namespace ZqLua
