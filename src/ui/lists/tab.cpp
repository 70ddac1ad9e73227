/*
 * Pairs toggles with panels by their position in two lists and shows the panels whose toggles are
 * on. OnCreate fills the lists from the children of two groups, OnFirstFrame starts listening, and
 * AddTab and RemoveTab change both lists together so that an index keeps naming one tab. A change
 * of a listed toggle runs OnToggleValueChanged, which goes over all the pairs, not just the
 * changed one.
 */
#include "ui/lists/tab.h"

#include "canvas/canvas_group.h"
#include "canvas/text.h"
#include "runtime/console.h"
#include "scene/scene_object.h"
#include "scene/transform.h"
#include "ui/base/game_object_list.h"

#include <algorithm>

namespace ZqFrame::Item {

void Tab::OnCreate() {
    ZqBehaviour::OnCreate();
    toggleList.clear();
    panelList.clear();
    const Engine::Ref<GameObjectList> objects = GetComponent<GameObjectList>();
    if (!objects || objects->GameObjectLst.size() < 2) {
        Engine::Console::LogError("Tab :: OnCreate : (gameObjectList.Count < 2)");
        return;
    }
    toggleGroup = objects->GameObjectLst[0];
    panelGroup = objects->GameObjectLst[1];
    if (const Engine::Ref<Engine::SceneObject> toggles = toggleGroup.Lock()) {
        for (int i = 0; i < toggles->transform().ChildCount(); ++i) {
            const Engine::Ref<Engine::Toggle> toggle =
                toggles->transform().GetChild(i).GetComponent<Engine::Toggle>();
            // A child without a Toggle is kept as an empty entry; leaving it out would pair each
            // later toggle with the panel before its own.
            toggleList.push_back(toggle);
            if (!toggle) {
                continue;
            }
            const std::vector<Engine::Ref<Engine::Text>> texts =
                toggle->GetComponentsInChildren<Engine::Text>();
            // Only with exactly two texts is the second one shown or hidden to match the toggle.
            if (texts.size() == 2) {
                texts[1]->sceneObject().SetActive(toggle->IsOn());
            }
        }
    }
    if (const Engine::Ref<Engine::SceneObject> panels = panelGroup.Lock()) {
        for (int i = 0; i < panels->transform().ChildCount(); ++i) {
            panelList.push_back(
                Engine::Ref<Engine::SceneObject>(&panels->transform().GetChild(i).sceneObject()));
        }
    }
}

void Tab::OnFirstFrame() {
    ZqBehaviour::OnFirstFrame();
    for (const Engine::Weak<Engine::Toggle>& weak : toggleList) {
        if (const Engine::Ref<Engine::Toggle> toggle = weak.Lock()) {
            // Removing first keeps a toggle that AddTab has already connected from calling the
            // handler twice for one change.
            toggle->OnValueChanged().RemoveListener(Handler());
            toggle->OnValueChanged().AddListener(Handler());
        }
    }
}

void Tab::AddTab(const Engine::Ref<Engine::Toggle>& toggle, const Engine::Ref<Engine::SceneObject>& panel) {
    if (toggle) {
        toggle->OnValueChanged().RemoveListener(Handler());
        toggle->OnValueChanged().AddListener(Handler());
    }
    // Empty arguments are added as well, so that both lists grow by one. The panel itself is not
    // switched here.
    toggleList.push_back(toggle);
    panelList.push_back(panel);
}

// The position must lie within toggleList. Every listener of the toggle goes, including those that
// scripts added; the toggle and panel objects stay as they are.
void Tab::RemoveAt(std::size_t position) {
    if (const Engine::Ref<Engine::Toggle> toggle = toggleList[position].Lock()) {
        toggle->OnValueChanged().RemoveAllListeners();
    }
    toggleList.erase(toggleList.begin() + static_cast<std::ptrdiff_t>(position));
    // The two groups may have had different numbers of children, so a toggle may have no panel.
    if (position < panelList.size()) {
        panelList.erase(panelList.begin() + static_cast<std::ptrdiff_t>(position));
    }
}

void Tab::RemoveTab(const Engine::Ref<Engine::Toggle>& toggle) {
    const auto found = std::find(toggleList.begin(), toggleList.end(), toggle);
    // An empty toggle is refused even if the search finds one, as the list may hold empty entries.
    if (!toggle || found == toggleList.end()) {
        Engine::Console::LogError("Tab :: RemoveTab(Toggle) : (index < 0)");
        return;
    }
    RemoveAt(static_cast<std::size_t>(found - toggleList.begin()));
}

void Tab::RemoveTab(const Engine::Ref<Engine::SceneObject>& panel) {
    const auto found = std::find(panelList.begin(), panelList.end(), panel);
    const auto position = static_cast<std::size_t>(found - panelList.begin());
    // RemoveAt indexes toggleList unchecked, so a panel beyond the last toggle is refused too.
    if (!panel || found == panelList.end() || position >= toggleList.size()) {
        Engine::Console::LogError("Tab :: RemoveTab(GameObject) : (index < 0)");
        return;
    }
    RemoveAt(position);
}

void Tab::OnToggleValueChanged(bool check) {
    const Engine::Ref<Tab> keepAlive(this);
    StopAllRoutines();
    // Switching a panel or calling a script may add or remove tabs, so the loop walks copies and
    // stops once the tab is destroyed.
    const std::vector<Engine::Weak<Engine::Toggle>> toggles = toggleList;
    const std::vector<Engine::Weak<Engine::SceneObject>> panels = panelList;
    for (std::size_t i = 0; i < panels.size() && i < toggles.size() && !HasBeenDestroyed(); ++i) {
        const Engine::Ref<Engine::SceneObject> panel = panels[i].Lock();
        const Engine::Ref<Engine::Toggle> toggle = toggles[i].Lock();
        if (!panel || !toggle) {
            continue;
        }
        const bool on = toggle->IsOn();
        // In this mode a hidden panel stays active but is invisible and lets clicks through. The
        // other mode switches the object itself.
        if (usingTransparency) {
            if (!panel->ActiveSelf()) {
                panel->SetActive(true);
            }
            const Engine::Ref<Engine::CanvasGroup> group = panel->GetOrAddComponent<Engine::CanvasGroup>();
            group->SetAlpha(on ? 1.0f : 0.0f);
            group->SetBlocksRaycasts(on);
        } else {
            if (const Engine::Ref<Engine::CanvasGroup> group = panel->GetComponent<Engine::CanvasGroup>()) {
                // A group left at alpha 0 would keep the panel invisible even when active.
                group->SetAlpha(1);
                group->SetBlocksRaycasts(true);
            }
            panel->SetActive(on);
        }
        // If one toggle goes off as another goes on, the handler runs for both; asking for `check`
        // leaves the report to the second. The panel is tested again because switching it may have
        // destroyed it.
        if (on && check && TabClickCallBack && !HasBeenDestroyed() && panel) {
            TabClickCallBack(panel);
        }
    }
}

void Tab::HideToggle(int index) {
    if (index < 0 || index >= static_cast<int>(toggleList.size())) {
        return;
    }
    // Only the toggle is hidden; its entry and panel stay, so the indexes of the other tabs do not
    // shift.
    if (const Engine::Ref<Engine::Toggle> toggle = toggleList[static_cast<std::size_t>(index)].Lock()) {
        toggle->sceneObject().SetActive(false);
    }
}

} // namespace ZqFrame::Item
