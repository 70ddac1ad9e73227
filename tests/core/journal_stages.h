#pragma once

#include "shell/stages/base_stage.h"

#include <string>
#include <vector>

namespace Testing {

/// A stage that notes what is done with it, and can take frames over building its UI.
class ZQ_CLASS JournalStage : public ZqFrame::BaseStage {
public:
    ZQ_NATIVE static inline std::vector<std::string> journal;
    /// Frames that each `buildUI` waits.
    ZQ_NATIVE static inline int buildFrames = 0;

    void BindLuaType(const std::string& name) override;
    void Enter() override;
    void Leave() override;
    void Release() override;
    Engine::Steps buildUI() override;

    /// Its alpha while it builds, and whether its canvases took input then.
    ZQ_NATIVE float alphaWhileBuilding = -1;
    ZQ_NATIVE bool tookInputWhileBuilding = true;
};

/// A stage whose world cannot be built.
class ZQ_CLASS BrokenStage : public JournalStage {
public:
    Engine::Steps buildWorld() override;
};

} // namespace Testing
