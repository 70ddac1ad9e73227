/*
 * Connects the shortcut buttons to the debug actions on the first frame, and looks an action up
 * only when its button is clicked, so one registered or replaced later still takes effect.
 */
#include "debug/overlay/test_shortcut.h"

#include <array>

namespace ZqFrame::Extensions::GameDebug {

void TestShortcut::onTestBtnClick(DebugActionMgr::ACTION_TYPE type) {
    const Engine::Action action = DebugActionMgr::getInstance()->getAction(type);
    if (action) {
        action();
    }
}

void TestShortcut::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    // The position here becomes the ACTION_TYPE value, so this order must match the enum's.
    const std::array buttons = {testReConnectBtn, testSettingBtn, checkObjectBtn, checkCacheBtn,
                                ACTION_T1_Btn,    ACTION_T2_Btn,  ACTION_T3_Btn,  ACTION_T4_Btn};
    for (std::size_t kind = 0; kind < buttons.size(); ++kind) {
        const Engine::Ref<Engine::Button> button = buttons[kind].Lock();
        if (!button) {
            continue;
        }
        const auto type = static_cast<DebugActionMgr::ACTION_TYPE>(kind);
        button->OnClick().AddListener(Engine::Action(this, [this, type] { onTestBtnClick(type); }));
    }
}

} // namespace ZqFrame::Extensions::GameDebug
