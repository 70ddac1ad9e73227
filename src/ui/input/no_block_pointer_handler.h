#pragma once

#include "canvas/graphic.h"
#include "input/event_system.h"
#include "input/pointer_event_data.h"
#include "scene/behaviour.h"

#include <vector>

namespace ZqFrame {

/// Watches presses on its own rectangle every frame without ever taking them from the UI below, and tells
/// its subclasses of downs, moves and ups there, wherever it stands among the hits.
class ZQ_CLASS NoBlockPointerHandler : public Engine::ScriptBehaviour {
public:
    ZQ_PROPERTY Engine::Ref<Engine::Graphic> graphic();
    ZQ_PROPERTY Engine::Ref<Engine::EventSystem> eventSystem();
    /// Empty while the scene has no event system.
    ZQ_PROPERTY Engine::Ref<Engine::PointerEventData> pointerData();

protected:
    virtual void OnNoBlockPointerUp() {}
    virtual void OnNoBlockPointerMove() {}
    virtual void OnNoBlockPointerDown() {}

    void OnFirstFrame() override;
    void Tick() override;

private:
    enum class Press { Pressed, Released, PressedAndReleased, Unchanged };

    void HitStep(Press press, Engine::Vector2 position);

    std::vector<Engine::RaycastResult> tempResult;
    Engine::Weak<Engine::Graphic> _graphic;
    Engine::Weak<Engine::EventSystem> _eventSystem;
    Engine::Ref<Engine::PointerEventData> _pointerData;
    Engine::Weak<Engine::EventSystem> _pointerDataOwner;
};

} // namespace ZqFrame
