/*
 * Times the booted Lua host in two ways: a call to a reflected method against a hand-written C
 * function, and a frame of 1,000 scripted behaviours against as many bare lua_pcall calls. Each
 * measure first calls BootHost, which writes the scripts, packs them with the framework's, points
 * the application at the package and runs frames until the host is ready. The measures own the
 * scratch folders, so these outlast the boot and the timing.
 */
#include "actions/math/cc_fast_random.h"
#include "assets/service/asset_service.h"
#include "host/application.h"
#include "lua/lua_stack.h"
#include "lua_host/behaviour/lua_behaviour_class_tool.h"
#include "lua_host/vm/u_lua_manager.h"
#include "lua_loop.h"
#include "packer.h"
#include "scene/behaviour.h"
#include "scene/frame_loop.h"
#include "support/folders.h"

namespace Bench {
namespace {

using namespace Engine;

constexpr int Behaviours = 1'000;

/// The framework's scripts, a main module and a behaviour whose per-frame function counts.
const Testing::Files Scripts = {
    {"bundles/luascript/Init.lua", "Ticks = 0 return function() end"},
    {"bundles/luascript/Counter.lua", R"lua(
        local Counter = behaviour("Counter")
        function Counter:Tick() Ticks = Ticks + 1 end
        return Counter
    )lua"},
};

/// Boots the Lua host on a package of the framework's scripts and those above.
Ref<LuaFramework::ULuaManager> BootHost(const Testing::ScratchFolder& content,
                                        const Testing::ScratchFolder& package) {
    Testing::WriteFiles(content.Path(), Scripts);
    // Packing comes after the scripts are written and before the folders are set, since the asset
    // service is started on the finished package.
    Pack::WritePackage({{Testing::SourceFolder() / "content/base", content.Path()}, package.Path()});
    // Changes the package folder alone: the data folder is passed back as Report set it.
    Application::SetFolders(package.Path(), Application::PersistentDataPath());

    const Ref<SceneObject> system = New<SceneObject>("System");
    const auto assets = system->AddComponent<ZqFrame::AssetService>();
    assets->StartRoutine(assets->Initialize());
    const Ref<LuaFramework::ULuaManager> host = LuaFramework::ULuaManager::instance();
    const RoutineHandle boot = system->AddComponent<ScriptBehaviour>()->StartRoutine(host->Initialize());
    // The boot is a routine that goes on from frame to frame, so frames have to run here for it to
    // finish.
    while (!boot->IsDone()) {
        FrameLoop::RunFrame();
    }
    return host;
}

int NextBelow(lua_State* lua, ZqAction::CCFastRandom& random) {
    lua_pushnumber(lua, random.Next(static_cast<int>(luaL_checknumber(lua, 2))));
    return 1;
}

/// A method of a class that only reflection binds, against the hand-written function.
Comparison MeasureReflect() {
    const Testing::ScratchFolder content;
    const Testing::ScratchFolder package;
    LuaState& state = BootHost(content, package)->GetState();
    const Value random = state.DoString("return ZqAction.CCFastRandom.New()")[0];
    // Both sides draw from this one generator: `random` holds it for the script, and the
    // hand-written side gets a plain pointer to it.
    ZqAction::CCFastRandom& target = *random.AsObject<ZqAction::CCFastRandom>();
    return CompareWithHandWrittenCall(
        state, random, "object:Next(6)",
        HandWritten::Of<ZqAction::CCFastRandom, 2, NextBelow>(target, "object:Member(6)"));
}

/// A frame of behaviours that declare a per-frame function, against calling that function with `lua_pcall`.
Comparison MeasureTick() {
    const Testing::ScratchFolder content;
    const Testing::ScratchFolder package;
    LuaState& state = BootHost(content, package)->GetState();
    for (int i = 0; i < Behaviours; ++i) {
        LuaFramework::LuaBehaviourClassTool::SuperLuaBehaviour(New<SceneObject>("Counter"), "Counter");
    }
    // The new behaviours get their first frame here, outside the timing.
    FrameLoop::RunFrame();

    // Fetched once, so the baseline pays for the call alone and not for `require` or the lookup of
    // `Tick`.
    const Value tick = state.DoString("return require('Counter').Tick")[0];
    const Value instance = state.DoString("return require('Counter'):new()")[0];
    const LuaCall scope(state);
    lua_State* lua = scope.lua;
    // Dividing by the number of behaviours gives a time per behaviour on both sides; ours also
    // carries its share of whatever else a frame does.
    return Compare(Behaviours, FrameLoop::RunFrame, [&] {
        for (int i = 0; i < Behaviours; ++i) {
            Lua::PushValue(lua, tick);
            Lua::PushValue(lua, instance);
            if (lua_pcall(lua, 1, 0, 0) != 0) {
                // A failed lua_pcall leaves its error message on the stack, while a successful one
                // with 0 results leaves nothing. The pop keeps the stack level over the 1,000
                // passes.
                lua_pop(lua, 1);
            }
        }
    });
}

const bool registered = Register("lua-reflect", MeasureReflect) && Register("lua-tick", MeasureTick);

} // namespace
} // namespace Bench
