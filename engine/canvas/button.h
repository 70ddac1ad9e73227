/*
 * Declares a selectable button whose click and submit handlers both lead to Press, and the event
 * type that holds its listeners.
 */
#pragma once

#include "canvas/selectable.h"
#include "canvas/ui_event.h"

namespace Engine {

class ZQ_DATA ButtonClickedEvent final : public UIEvent<> {
public:
    using UIEvent::_calls;
    using UIEvent::AddListener;
    using UIEvent::Invoke;
    using UIEvent::RemoveAllListeners;
    using UIEvent::RemoveListener;
};

/// Calls its listeners when it is clicked, or submitted while selected.
class ZQ_CLASS Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ZQ_PROPERTY ButtonClickedEvent& OnClick() { return *_onClick; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();

    // Created together with the button, so OnClick and Press dereference it without a null check.
    ZQ_FIELD Ref<ButtonClickedEvent> _onClick = New<ButtonClickedEvent>();
};

} // namespace Engine
