#pragma once

#include "assets/requests/asset_load_request.h"
#include "host/application.h"
#include "lua/lua_handles.h"
#include "lua_host/behaviour/script_behaviour_binder.h"
#include "runtime/console.h"
#include "scene/scene_manager.h"

/// The platform's general-purpose callback types that the script API names. Other code declares these
/// signatures the same way, so that a callback made for a script is of the very type that it expects.
namespace ZqLua {

template <class... Parameters>
using Action = Engine::Delegate<void(Parameters...)>;

template <class Result, class... Parameters>
using Func = Engine::Delegate<Result(Parameters...)>;

using ActionObjectString = Action<const Engine::Ref<Engine::EngineObject>&, const std::string&>;
using LowMemoryCallback = Engine::Delegate<void(), Engine::LowMemoryCallbackTag>;
using ActionBool = Action<bool>;
using ActionString = Action<const std::string&>;
using FuncBool = Func<bool>;
using ActionSceneMode = Action<Engine::Scene, Engine::LoadSceneMode>;
using ActionScene = Action<Engine::Scene>;
using ActionTwoScenes = Action<Engine::Scene, Engine::Scene>;
using ActionTwoStrings = Action<const std::string&, const std::string&>;
using ActionLuaTable = Action<const Engine::Ref<Engine::LuaTable>&>;
using ActionFloat = Action<float>;
using ActionException = Action<const Engine::Ref<Engine::ExceptionInfo>&>;
using ActionBinder = Action<const Engine::Ref<ZqPlugins::ScriptBinding::ScriptBehaviourBinder>&>;

using ZqFrame::AssetLoadCallbackOf;

/// The system's own families for five to eight parameters.
template <class... Parameters>
using ZqAction = Engine::Delegate<void(Parameters...), struct ZqActionTag>;

template <class Result, class... Parameters>
using ZqFunc = Engine::Delegate<Result(Parameters...), struct ZqFuncTag>;

} // namespace ZqLua
