#pragma once

#include "canvas/toggle.h"
#include "core/objects/zq_behaviour.h"
#include "runtime/event.h"

#include <vector>

namespace ZqFrame::Item {

/// A tab strip: the toggles of one container paired by position with the panels of another. The panel of
/// each toggle that is on shows, and `TabClickCallBack` hears of the panel that a toggle switched on.
class ZQ_CLASS Tab : public ZqBehaviour {
public:
    /// Switch panels by group alpha instead of activation.
    bool usingTransparency = false;
    std::vector<Engine::Weak<Engine::Toggle>> toggleList;
    std::vector<Engine::Weak<Engine::SceneObject>> panelList;
    Engine::Event<void(Engine::Ref<Engine::SceneObject>)> TabClickCallBack;

    /// Appends the pair. Visibility changes at the next toggle change.
    void AddTab(const Engine::Ref<Engine::Toggle>& toggle, const Engine::Ref<Engine::SceneObject>& panel);
    /// Removes the toggle and its panel, and every listener of the toggle; destroys neither.
    void RemoveTab(const Engine::Ref<Engine::Toggle>& toggle);
    void RemoveTab(const Engine::Ref<Engine::SceneObject>& panel);
    /// Shows the panels of the toggles that are on. Scripts may call it to apply the visibility again.
    void OnToggleValueChanged(bool check);
    /// Switches the toggle's object off. An index past the toggles does nothing.
    void HideToggle(int index);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    Engine::Delegate<void(bool)> Handler() { return {this, &Tab::OnToggleValueChanged}; }
    void RemoveAt(std::size_t position);

    Engine::Weak<Engine::SceneObject> toggleGroup;
    Engine::Weak<Engine::SceneObject> panelGroup;
};

} // namespace ZqFrame::Item
