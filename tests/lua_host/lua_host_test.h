#pragma once

#include "assets/service/asset_service.h"
#include "lua_host/vm/u_lua_manager.h"
#include "support/engine_test.h"

namespace Testing {

/// A packed package whose "luascript" bundle holds the framework's scripts and those of the given folders,
/// and the Lua host booted on it through the frame loop.
class LuaHostTest : public EngineTest {
protected:
    /// Other files of the folders go into the bundle "tests".
    explicit LuaHostTest(std::vector<std::string> scriptFolders = {"tests/lua_host/boot"});
    ~LuaHostTest() override;

    /// Runs the host's start-up to its end, and answers whether it ended in time.
    [[nodiscard]] bool Boot();
    Engine::Value Evaluate(const std::string& expression);
    /// An instance of a template of the bundle "tests".
    Engine::Ref<Engine::SceneObject> Instantiate(const std::string& name);

    Engine::Ref<LuaFramework::ULuaManager> host = LuaFramework::ULuaManager::instance();
    Engine::Ref<Engine::ScriptBehaviour> runner;
    /// Started at once; the scripts are read through it.
    Engine::Ref<ZqFrame::AssetService> assets;
};

} // namespace Testing
