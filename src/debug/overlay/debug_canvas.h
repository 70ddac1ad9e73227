#pragma once

#include "canvas/button.h"
#include "canvas/dropdown.h"
#include "canvas/rect_transform.h"
#include "canvas/text.h"
#include "canvas/toggle.h"
#include "core/callbacks/debug_open_handlers.h"
#include "debug/overlay/item_templates.h"
#include "debug/overlay/test_shortcut.h"
#include "scene/behaviour.h"
#include "ui/input/no_block_click_handler.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ZqFrame::Extensions::GameDebug {

class FrameRateView;

using DebugInfoFunc = Engine::Delegate<std::string()>;

/// The in-game debug overlay, the system object's child "DebugCanvas". A multi-tap on its switch opens it:
/// the frame-rate panel, the shortcut row and the items show, the built-in items of its template are copied
/// in and every open handler adds its own items. Closing destroys them all, so each opening starts afresh.
///
/// An item's path is its name, or a menu name and its name joined by '/'; a menu is a collapsible toggle,
/// made at its first use after an opening.
class ZQ_CLASS DebugCanvas : public Engine::ScriptBehaviour {
public:
    Engine::Weak<ItemTemplates> itemTemplates;
    /// Holds the built-in items, inactive ones too.
    Engine::Weak<Engine::SceneObject> builtinItems;
    Engine::Weak<Engine::RectTransform> itemsContainer;
    /// The tap area that opens and closes the overlay with a quick run of taps, which the UI below it also
    /// gets.
    Engine::Weak<NoBlockClickHandler> click_switch;
    Engine::Weak<FrameRateView> frameRateView;
    Engine::Weak<TestShortcut> testShortcut;

    ZQ_PROPERTY bool opened() const { return _opened; }
    /// Every widget placed since the last opening, in order.
    ZQ_PROPERTY const std::vector<Engine::Ref<Engine::Component>>& addonItems() const { return _addonItems; }

    /// A click runs the action.
    Engine::Ref<Engine::Button> AddDebugButton(const std::string& path, const Engine::Action& action);
    /// Shows `on` without calling the action, which each later change calls.
    Engine::Ref<Engine::Toggle> AddDebugToggle(const std::string& path, bool on,
                                               const Engine::Delegate<void(bool)>& action);
    /// The options are `itemsStr` split at each ';', empty ones kept. The caption reads the item's name until
    /// an option is picked; the initial selection calls nothing.
    Engine::Ref<Engine::Dropdown> AddDebugDropdown(const std::string& path, const std::string& itemsStr,
                                                   int currIndex, const Engine::Delegate<void(int)>& action);
    /// A button whose info text is `infoFunc()`, read now and at every click. The interval is not used.
    Engine::Ref<Engine::Button> AddDebugInfo(const std::string& path, const DebugInfoFunc& infoFunc,
                                             float updateInterval);
    /// Places any component as an item, naming it and its label, when given, after the path's item name.
    void AddDebugItem(const std::string& path, const Engine::Ref<Engine::Component>& item,
                      const Engine::Ref<Engine::Text>& text);

    /// Any thread. Registering one twice runs it twice.
    static void addOpenHandler(const DebugOpenHandler& handler);
    /// Any thread. Drops every handler whose target is of the type; handlers without a target stay.
    static void ClearHandlers(const Engine::Type& type);
    /// Any thread. Drops every handler that calls a Lua function, for a restart of the VM that made them.
    static void ClearLuaHandlers();
    /// How many handlers are registered.
    static int OpenHandlerCount();

    void doSwitch();
    void updateState();
    /// The open pass: built-in item copies, then every open handler.
    void buidItems();
    /// The close pass.
    void clearItems();
    Engine::Ref<Engine::RectTransform> getMenuContainer(const std::string& name);

    /// The active roots that belong to no loaded scene: those kept across scene loads.
    static std::vector<Engine::Ref<Engine::SceneObject>> getPersistentRootObjects();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    static Engine::Ref<Engine::Text> FirstText(const Engine::Component& widget);
    const ItemTemplates& Templates() const;

    bool _opened = false;
    std::vector<Engine::Ref<Engine::Component>> _addonItems;
    std::map<std::string, Engine::Weak<Engine::RectTransform>> _menuContainers;
};

} // namespace ZqFrame::Extensions::GameDebug
