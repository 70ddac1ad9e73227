#pragma once

#include "canvas/button.h"
#include "debug/overlay/debug_action_mgr.h"
#include "scene/behaviour.h"

namespace ZqFrame::Extensions::GameDebug {

/// The overlay's row of shortcut buttons. Button i runs the action of kind i; a button left empty is
/// skipped, and the last kind has none.
class ZQ_CLASS TestShortcut : public Engine::ScriptBehaviour {
public:
    Engine::Weak<Engine::Button> testReConnectBtn;
    Engine::Weak<Engine::Button> testSettingBtn;
    Engine::Weak<Engine::Button> checkObjectBtn;
    Engine::Weak<Engine::Button> checkCacheBtn;
    Engine::Weak<Engine::Button> ACTION_T1_Btn;
    Engine::Weak<Engine::Button> ACTION_T2_Btn;
    Engine::Weak<Engine::Button> ACTION_T3_Btn;
    Engine::Weak<Engine::Button> ACTION_T4_Btn;

    /// Runs the kind's action, when there is one.
    void onTestBtnClick(DebugActionMgr::ACTION_TYPE type);

protected:
    void OnFirstFrame() override;
};

} // namespace ZqFrame::Extensions::GameDebug
