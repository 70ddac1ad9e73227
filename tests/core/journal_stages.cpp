/*
 * Test stages that write down the calls made on them, as a word and the stage's name, in one
 * static journal. Stages share that list, so it gives the order of calls across several of them,
 * and it keeps growing until a test clears it.
 */
#include "core/journal_stages.h"

#include "canvas/canvas_group.h"
#include "runtime/errors.h"
#include "ui/input/zq_graphic_raycaster.h"

namespace Testing {

void JournalStage::BindLuaType(const std::string& name) {
    journal.push_back("bind " + name);
}

void JournalStage::Enter() {
    journal.push_back("enter " + stageName);
}

void JournalStage::Leave() {
    journal.push_back("leave " + stageName);
}

void JournalStage::Release() {
    journal.push_back("release " + stageName);
    BaseStage::Release();
}

Engine::Steps JournalStage::buildUI() {
    journal.push_back("build " + stageName);
    // The state is taken before the first wait, so it shows how the stage looked when building
    // began. Without a canvas group the alpha counts as 1.
    const Engine::Ref<Engine::CanvasGroup> group = GetComponent<Engine::CanvasGroup>();
    alphaWhileBuilding = group ? group->Alpha() : 1;
    tookInputWhileBuilding = false;
    for (const auto& raycaster : GetComponentsInChildren<ZqFrame::ZqGraphicRaycaster>(true)) {
        tookInputWhileBuilding = tookInputWhileBuilding || raycaster->Enabled();
    }
    for (int frame = 0; frame < buildFrames; ++frame) {
        co_yield Engine::NextFrame;
    }
}

// With no co_yield or co_return this is an ordinary function, so the exception leaves at the call
// itself and not when the steps are run.
Engine::Steps BrokenStage::buildWorld() {
    journal.push_back("break " + stageName);
    throw Engine::InvalidOperationError("the world of " + stageName + " is broken");
}

} // namespace Testing
