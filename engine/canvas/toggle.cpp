/*
 * Flips a switch and keeps the switches of a group exclusive. Clicks and submits go through `Set`,
 * which stores the value, has the group turn the others off through their own `Set`, fades the
 * graphic and then calls the listeners. A group holds its toggles weakly; they join on activation
 * and leave on deactivation, so a deactivated toggle keeps its value but no longer counts.
 */
#include "canvas/toggle.h"

#include <algorithm>

namespace Engine {

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Walks a separate list of strong references, so a listener that registers or unregisters
    // toggles does not disturb the loop.
    for (const Ref<Toggle>& other : ActiveToggles()) {
        if (other.Get() != &toggle) {
            other->Set(false, sendCallback);
        }
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // A toggle listed twice would count as two that are on, and the check in `Set` for the last
    // one would miss it.
    if (std::ranges::none_of(_toggles, [&](const Weak<Toggle>& known) { return known.Get() == &toggle; })) {
        _toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Weak<Toggle>& known) { return !known || known.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
    std::vector<Ref<Toggle>> on;
    for (const Weak<Toggle>& known : _toggles) {
        if (const Ref<Toggle> toggle = known.Lock(); toggle && toggle->IsOn()) {
            on.push_back(toggle);
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = _allowSwitchOff;
    // Without this, the last toggle still on would refuse to go off.
    _allowSwitchOff = true;
    for (const Ref<Toggle>& toggle : ActiveToggles()) {
        toggle->Set(false, sendCallback);
    }
    _allowSwitchOff = allowed;
}

void Toggle::SetGroup(const Ref<ToggleGroup>& group) {
    if (const Ref<ToggleGroup> old = _group.Lock()) {
        old->UnregisterToggle(*this);
    }
    _group = group;
    // An inactive toggle only remembers its group here; `OnActivate` registers it later.
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (_isOn) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::SetGraphic(const Ref<Graphic>& graphic) {
    _graphic = graphic;
    ShowGraphic(true);
}

void Toggle::Set(bool on, bool sendCallback) {
    if (_isOn == on) {
        return;
    }
    const Ref<ToggleGroup> group = _group.Lock();
    if (!on && group && group->IsActive() && !group->AllowSwitchOff() && IsActiveAndEnabled()) {
        // The last one on stays on.
        const auto others = group->ActiveToggles();
        if (others.size() == 1 && others.front().Get() == this) {
            return;
        }
    }
    // Stored before the group is told: if B goes on while A is on, the group then counts two, so A
    // may go off. Stored later, A would be the only one on and would stay. A's listeners hear
    // false before B's hear true.
    _isOn = on;
    if (on && group && group->IsActive() && IsActiveAndEnabled()) {
        group->NotifyToggleOn(*this, sendCallback);
    }
    ShowGraphic(false);
    if (sendCallback) {
        _onValueChanged->Invoke(on);
    }
}

void Toggle::ShowGraphic(bool instant) {
    if (const Ref<Graphic> graphic = _graphic.Lock()) {
        graphic->CrossFadeAlpha(_isOn ? 1 : 0, instant ? 0 : 0.1f, true);
    }
}

void Toggle::Flip() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        Flip();
    }
}

void Toggle::OnSubmit(BaseEventData&) {
    Flip();
}

void Toggle::OnActivate() {
    Selectable::OnActivate();
    if (const Ref<ToggleGroup> group = _group.Lock()) {
        // Registered before the others are switched off, for the same count; no listeners are
        // called, as activation is not a change of this toggle's value.
        group->RegisterToggle(*this);
        if (_isOn) {
            group->NotifyToggleOn(*this, false);
        }
    }
    ShowGraphic(true);
}

void Toggle::OnDeactivate() {
    if (const Ref<ToggleGroup> group = _group.Lock()) {
        group->UnregisterToggle(*this);
    }
    Selectable::OnDeactivate();
}

} // namespace Engine
