#pragma once

#include "actions/nodes/cc_node.h"
#include "core/system/system_manager.h"

namespace ZqLua {

/// The system manager with the life of the Lua VM: it starts the VM beside the start-up chain, shows the
/// first stage once both are ready, adds Lua collections to the memory sweeps, and closes and builds the VM
/// again when the scripts ask, while the system object and every service stay.
class ZQ_CLASS LuaGameSystem : public ZqFrame::SystemManager {
public:
    /// The Lua class of the first stage; a restart that names a stage replaces it.
    std::string firstStage;

    /// None without a system manager; one of another kind is an invalid cast.
    ZQ_PROPERTY static Engine::Ref<LuaGameSystem> Instance();
    /// While set, each frame gives the VM the references that host objects gave up.
    ZQ_PROPERTY static bool CollectLua();
    ZQ_PROPERTY static void SetCollectLua(bool collect);

    /// Shows the Lua stage of that class, unless the VM is not available, which is logged.
    void ShowLuaStage(const std::string& luaType, bool needLoadScene);
    /// Closes the VM and builds it again after `delay` seconds of game time (at the end of the frame for 0),
    /// then shows the named stage, or the first stage when the name is empty. A request while a restart runs
    /// only names the stage that it will show.
    void RequestRestartLuaVM(const std::string& stageName, float delay);
    /// Unloads the unused assets after `delayFrame` frames.
    void RequestUnloadUnusedAsset(bool cache, int delayFrame);

    void Tick() override;
    Engine::Steps InitSystem() override;
    /// Waits for the start-up chain and the VM, then shows `firstStage`.
    Engine::Steps EnterFirstStage() override;
    void NotifyGC() override;
    Engine::Steps UnloadUnusedAsset(bool cache) override;

    /// The unload of the system manager without the Lua collections, after `delayFrame` frames.
    virtual Engine::Steps reload(bool cache, int delayFrame);
    /// Lets go of what the scripts hold, closes the VM, builds it again and enters the game.
    virtual Engine::Steps Reload();
    virtual Engine::Steps RestartLuaVM(float delay);

    /// Stops the node's timers and actions; the restart does it to every node that scripts hold.
    static void onCCNodeClear(::ZqAction::CCNode& node);

private:
    Engine::Steps RequestUnloadImp(bool cache, int delayFrame);
    Engine::Steps Restart(float delay);
    void clearCCNode();
    void clearAppDestroyListener();

    bool _isRestarting = false;
};

} // namespace ZqLua
