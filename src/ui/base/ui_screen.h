#pragma once

#include "lua_host/behaviour/i_script_behaviour_proxy.h"
#include "ui/base/ui_panel.h"

namespace ZqFrame {

/// The base of a stage's screen panels. A screen stays until the next one replaces it: `Close` does nothing.
class ZQ_CLASS UIScreen : public UIPanel {
public:
    void Close() override {}

protected:
    UIScreen() = default;
};

/// A screen panel that its template's Lua behaviour drives.
class ZQ_CLASS LuaScreen : public UIScreen {
public:
    void SetUp(const Engine::Value& sender) override;

    /// The script side of the template's Lua behaviour. None without a template or a behaviour.
    Engine::Ref<ZqPlugins::ScriptBinding::IScriptBehaviourProxy> GetLuaBehaviour() const;
};

} // namespace ZqFrame
