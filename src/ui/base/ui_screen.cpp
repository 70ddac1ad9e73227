/*
 * Reaches the script proxy through a binder component on the panel's template instance, so the
 * result is empty until the template has loaded and whenever the instance has no binder.
 */
#include "ui/base/ui_screen.h"

#include "lua_host/behaviour/script_behaviour_binder.h"

namespace ZqFrame {

void LuaScreen::SetUp(const Engine::Value&) {}

Engine::Ref<ZqPlugins::ScriptBinding::IScriptBehaviourProxy> LuaScreen::GetLuaBehaviour() const {
    const Engine::Ref<Engine::SceneObject> instance = PanelGO();
    const auto binder =
        instance ? instance->GetComponent<ZqPlugins::ScriptBinding::ScriptBehaviourBinder>() : nullptr;
    return binder ? binder->proxy() : nullptr;
}

} // namespace ZqFrame
