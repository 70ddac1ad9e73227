#pragma once

#include "canvas/selectable.h"
#include "canvas/ui_event.h"

#include <vector>

namespace Engine {

class Toggle;

/// Keeps at most one of its toggles on, and, unless it allows switching off, exactly one once any is.
class ZQ_CLASS ToggleGroup : public UIBehaviour {
public:
    ZQ_PROPERTY bool AllowSwitchOff() const { return _allowSwitchOff; }
    ZQ_PROPERTY void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    /// Switches the others off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Ref<Toggle>> ActiveToggles() const;
    /// Even when switching off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);

private:
    ZQ_FIELD bool _allowSwitchOff = false;
    std::vector<Weak<Toggle>> _toggles;
};

class ZQ_DATA ToggleEvent final : public UIEvent<bool> {
public:
    using UIEvent::_calls;
    using UIEvent::AddListener;
    using UIEvent::Invoke;
    using UIEvent::RemoveAllListeners;
    using UIEvent::RemoveListener;
};

/// A switch that a click turns over; its graphic shows while it is on.
class ZQ_CLASS Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ZQ_PROPERTY bool IsOn() const { return _isOn; }
    ZQ_PROPERTY void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ZQ_PROPERTY Ref<ToggleGroup> Group() const { return _group.Lock(); }
    ZQ_PROPERTY void SetGroup(const Ref<ToggleGroup>& group);
    /// Shown while it is on.
    ZQ_PROPERTY Ref<Graphic> GetGraphic() const { return _graphic.Lock(); }
    ZQ_PROPERTY void SetGraphic(const Ref<Graphic>& graphic);
    ZQ_PROPERTY ToggleEvent& OnValueChanged() { return *_onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool sendCallback);
    void ShowGraphic(bool instant);
    void Flip();

    ZQ_FIELD bool _isOn = false;
    ZQ_FIELD Weak<ToggleGroup> _group;
    ZQ_FIELD Weak<Graphic> _graphic;
    ZQ_FIELD Ref<ToggleEvent> _onValueChanged = New<ToggleEvent>();
};

} // namespace Engine
