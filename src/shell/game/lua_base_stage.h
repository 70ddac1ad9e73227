#pragma once

#include "lua/lua_handles.h"
#include "lua_host/behaviour/lua_behaviour_proxy.h"
#include "shell/stages/base_stage.h"
#include "ui/base/ui_screen.h"

namespace ZqLua {

/// A stage whose logic is an instance of the Lua class that the stage's name names. The instance's
/// "buildWorld" and "buildUI" fill the load steps, and "Enter", "Leave" and "Release" follow the stage; its
/// field "screenPanelPath" names a screen panel as bundle path "|" asset name, optionally "|" Lua behaviour.
/// The instance is given `gameObject`, `scene3D` (the world's Lua instance) and `panelRoot` (the screen
/// panel's). A screen panel that cannot be loaded is logged and the stage goes on without it.
class ZQ_CLASS LuaBaseStage : public ZqFrame::BaseStage {
public:
    /// None until a class was bound.
    ZQ_PROPERTY const Engine::Ref<Engine::LuaTable>& LuaInstance() const { return _luaInstance; }
    ZQ_PROPERTY Engine::Ref<ZqFrame::LuaScreen> panelRoot() const { return _panelRoot.Lock(); }

    /// Makes the instance through the class's "new", with the class and this stage.
    void BindLuaType(const std::string& luaType) override;
    void Initialize() override;
    void Enter() override;
    void Leave() override;
    /// Calls the instance's "Release" and gives back every Lua handle.
    void Release() override;
    /// The VM collects what a Lua stage leaves, so nothing is unloaded after it is shown.
    ZQ_PROPERTY float UnloadDelay() const override { return -1.0f; }
    Engine::Steps buildWorld() override;
    Engine::Steps buildUI() override;

    /// Replaces the stage's screen panel with the one the path names. A path without an asset name is an
    /// argument error.
    Engine::Ref<ZqFrame::LuaScreen> ShowScreenPanel(const std::string& path);
    /// Adds a panel of the path on an object of its own.
    Engine::Ref<ZqFrame::UIPanel> AddPanel(const std::string& path);
    using BaseStage::AddPanel;

private:
    Engine::Steps WaitForScreenPanel(Engine::Ref<ZqFrame::LuaScreen> panel);
    /// Calls an instance function with the instance and waits for what it answers.
    Engine::Steps RunInstanceStep(Engine::Ref<Engine::LuaFunction> function);
    void CallInstance(const Engine::Ref<Engine::LuaFunction>& function) const;

    Engine::Ref<Engine::LuaTable> _luaInstance;
    Engine::Ref<LuaFramework::LuaBehaviourProxy> _scene3DView;
    Engine::Ref<LuaFramework::LuaBehaviourProxy> _panelRootView;
    Engine::Ref<Engine::LuaFunction> _buildUIFunc;
    Engine::Ref<Engine::LuaFunction> _buildWorldFunc;
    Engine::Ref<Engine::LuaFunction> _EnterFunc;
    Engine::Ref<Engine::LuaFunction> _ReleaseFunc;
    Engine::Ref<Engine::LuaFunction> _LeaveFunc;
    std::string _screenPanelPath;
    Engine::Weak<ZqFrame::LuaScreen> _panelRoot;
};

} // namespace ZqLua
