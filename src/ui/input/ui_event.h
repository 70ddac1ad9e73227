#pragma once

#include "scene/behaviour.h"

#include <string>

namespace ZqFrame {

/// A sound cue that templates carry: a trigger kind and an event name. It plays nothing.
class ZQ_CLASS UIEvent : public Engine::ScriptBehaviour {
public:
    enum class Trigger {
        OnClick = 0,
        OnMouseOver,
        OnMouseOut,
        OnPress,
        OnRelease,
        Custom,
        OnActivate,
        OnDeactivate
    };

    Trigger trigger = Trigger::OnClick;
    std::string audioEventName;

    void Play() {}
};

} // namespace ZqFrame
