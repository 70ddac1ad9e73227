#pragma once

#include "client/client_application.h"
#include "client/client_game_system.h"
#include "core/stage_package.h"
#include "lua_host/vm/u_lua_manager.h"
#include "support/engine_test.h"

namespace Testing {

/// A game entered on `content` laid over the stage template, as the player starts one; its Lua host is
/// cleared when the test ends.
class EnteredGameTest : public EngineTest {
protected:
    explicit EnteredGameTest(const Files& content) {
        Pack(StagePackage(content));
        Spawn<ZqFrame::ClientApplication>("System");
        ZqFrame::ClientGameSystem::Instance()->EnterGame();
    }

    ~EnteredGameTest() override { LuaFramework::ULuaManager::Clear(); }
};

} // namespace Testing
