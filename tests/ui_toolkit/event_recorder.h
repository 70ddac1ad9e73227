/*
 * Notes pointer and submit events on one object as short words, in the order they arrive, so that
 * a test can compare the whole sequence with the one it expects.
 */
#pragma once

#include "input/event_handlers.h"
#include "scene/behaviour.h"

#include <string>
#include <vector>

namespace Testing {

/// Writes down every press, release, submit and click that reaches its object.
class ZQ_CLASS EventRecorder : public Engine::ScriptBehaviour,
                               public Engine::IPointerDownHandler,
                               public Engine::IPointerUpHandler,
                               public Engine::IPointerClickHandler,
                               public Engine::ISubmitHandler {
public:
    // Grows with each event and is not emptied here; a test that checks in stages can clear it.
    std::vector<std::string> Events;

    void OnPointerDown(Engine::PointerEventData&) override { Events.push_back("down"); }
    void OnPointerUp(Engine::PointerEventData&) override { Events.push_back("up"); }
    void OnPointerClick(Engine::PointerEventData&) override { Events.push_back("click"); }
    void OnSubmit(Engine::BaseEventData&) override { Events.push_back("submit"); }
};

} // namespace Testing
