#pragma once

#include "reflect/markers.h"
#include "runtime/steps.h"

#include <string>

namespace ZqFrame {

/// One screen of the game, as the stage runner drives it: bound to its script class, loaded while hidden,
/// entered, left and released.
class ZQ_CLASS IStage {
public:
    virtual ~IStage() = default;

    /// The load steps have run to their end.
    ZQ_PROPERTY virtual bool Stage_Loaded() const = 0;
    /// Binds the stage to the script class of that name; a stage without a script ignores it.
    virtual void BindLuaType(const std::string& name) = 0;
    virtual void Initialize() = 0;
    virtual void Enter() = 0;
    virtual void Leave() = 0;
    virtual void Release() = 0;
    virtual Engine::Steps LoadStage() = 0;
    /// Switches the stage's input on or off.
    virtual void setEventEnable(bool enable) = 0;
    /// Seconds after the stage is shown before unused assets are unloaded; below 0 for never.
    ZQ_PROPERTY virtual float UnloadDelay() const = 0;
};

} // namespace ZqFrame
