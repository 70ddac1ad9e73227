#pragma once

#include "reflect/markers.h"

#include <cstdint>

namespace ZqFrame {

/// The steps of a stage switch that the stage runner reports to the transition.
enum class ZQ_ENUM STAGE_STEP : std::int32_t {
    /// A switch was asked for.
    STAGE_STEP_INIT = 0,
    /// The switch begins and a scene is to be loaded.
    STAGE_STEP_START = 1,
    STAGE_STEP_LOAD_SCENE = 2,
    /// The new stage starts its load steps.
    STAGE_STEP_LOAD_CONTENT = 3,
    /// The new stage is shown, just before it is entered.
    STAGE_STEP_END = 4,
    /// Only the transition reports it, when it hides.
    STAGE_STEP_HIDE = 5,
};

} // namespace ZqFrame
