#pragma once

#include "core/config/game_context.h"
#include "lua_host/pool/game_object_pool_manager.h"
#include "runtime/console.h"
#include "script_interop/delegates/callback_types.h"
#include "shell/game/lua_game_system.h"

namespace ZqFrame {

/// The game's system component. After the framework's services it starts the image caches, routes the
/// engine's log and the action scheduler's exceptions to the framework log and to scripts, binds the game
/// context's UI root and pop-up root, gives the stage runner its transition, and passes focus and pause on.
class ZQ_CLASS ClientGameSystem : public ZqLua::LuaGameSystem {
public:
    /// Gets the engine's messages as (text, detail): the stack trace of an exception, else the kind, one of
    /// "LogTypeError", "LogTypeWarning" and "LogTypeLog".
    ZqLua::ActionTwoStrings funcExceptionCallbackLog;
    ZqLua::ActionBool OnApplicationFocusCallback;
    ZqLua::ActionBool OnApplicationPauseCallback;

    /// None when there is no system manager, or one of another kind.
    ZQ_PROPERTY static Engine::Ref<ClientGameSystem> Instance();
    /// A slot for the scripts' template pool; the system leaves it empty.
    ZQ_PROPERTY const Engine::Ref<ZqLua::GameObjectPoolManager>& poolManager() const { return _poolManager; }
    /// The scene roots of the system object, once bound.
    ZQ_PROPERTY Engine::Ref<ZqPlugins::GameContext> gameContext() const { return _gameContext.Lock(); }

    void SetExceptionCallbackLog(const ZqLua::ActionTwoStrings& callBack) {
        funcExceptionCallbackLog = callBack;
    }
    /// From any thread: asks the player to restart, and ends the game with code 10001 once confirmed.
    void Restart();
    void OnFocusChanged(bool hasFocus) override;
    void OnPauseChanged(bool pauseStatus) override;

    ZQ_NATIVE void HandleLog(const std::string& text, const std::string& stackTrace, Engine::LogType type);
    void HandleSchedulerException(const Engine::Ref<Engine::ExceptionInfo>& exception);

    Engine::Steps Initialize() override;
    bool EnableShaderManager() override { return true; }

protected:
    void OnTeardown() override;

private:
    Engine::Steps InitGameContext();

    Engine::Ref<ZqLua::GameObjectPoolManager> _poolManager;
    Engine::Weak<ZqPlugins::GameContext> _gameContext;
    Engine::LogCallback _logListener;
    ZqLua::ActionException _schedulerListener;
};

} // namespace ZqFrame
