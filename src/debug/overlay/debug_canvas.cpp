#include "debug/overlay/debug_canvas.h"

#include "debug/overlay/builtin_item.h"
#include "debug/views/frame_rate_view.h"
#include "lua/lua_handles.h"
#include "runtime/text.h"
#include "scene/scene_manager.h"

#include <algorithm>
#include <ranges>

namespace ZqFrame::Extensions::GameDebug {

namespace {

constexpr std::string_view MenuContainerName = "itemsContainer";

template <class T>
void SetActive(const Engine::Weak<T>& widget, bool active) {
    if (const auto component = widget.Lock()) {
        component->sceneObject().SetActive(active);
    }
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string::npos;
         end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

/// Copies a template under the overlay's own container, so that the copy keeps the template's local pose
/// and size whatever the canvas's scale.
template <class T>
Engine::Ref<T> CopyOf(const Engine::Ref<T>& original, const char* field,
                      const Engine::Ref<Engine::Transform>& parent) {
    if (!original) {
        throw Engine::NullReferenceError(std::string("The debug overlay has no item template ") + field +
                                         ".");
    }
    return Engine::Clone(*original, parent);
}

} // namespace

Engine::Ref<Engine::Text> DebugCanvas::FirstText(const Engine::Component& widget) {
    return widget.GetComponentInChildren<Engine::Text>(true);
}

const ItemTemplates& DebugCanvas::Templates() const {
    const Engine::Ref<ItemTemplates> templates = itemTemplates.Lock();
    if (!templates) {
        throw Engine::NullReferenceError("The debug overlay has no item templates.");
    }
    return *templates;
}

Engine::Ref<Engine::Button> DebugCanvas::AddDebugButton(const std::string& path,
                                                        const Engine::Action& action) {
    const Engine::Ref<Engine::Button> button = CopyOf(Templates().button, "button", itemsContainer.Lock());
    button->OnClick().AddListener(action);
    AddDebugItem(path, button, FirstText(*button));
    return button;
}

Engine::Ref<Engine::Toggle> DebugCanvas::AddDebugToggle(const std::string& path, bool on,
                                                        const Engine::Delegate<void(bool)>& action) {
    const Engine::Ref<Engine::Toggle> toggle = CopyOf(Templates().toggle, "toggle", itemsContainer.Lock());
    toggle->SetIsOnWithoutNotify(on);
    toggle->OnValueChanged().AddListener(action);
    AddDebugItem(path, toggle, FirstText(*toggle));
    return toggle;
}

Engine::Ref<Engine::Dropdown> DebugCanvas::AddDebugDropdown(const std::string& path,
                                                            const std::string& itemsStr, int currIndex,
                                                            const Engine::Delegate<void(int)>& action) {
    const Engine::Ref<Engine::Dropdown> dropdown =
        CopyOf(Templates().dropdown, "dropdown", itemsContainer.Lock());
    dropdown->ClearOptions();
    dropdown->AddOptions(Split(itemsStr, ';'));
    dropdown->SetValueWithoutNotify(currIndex);
    dropdown->OnValueChanged().AddListener(action);
    AddDebugItem(path, dropdown, dropdown->CaptionText());
    return dropdown;
}

Engine::Ref<Engine::Button> DebugCanvas::AddDebugInfo(const std::string& path, const DebugInfoFunc& infoFunc,
                                                      float /*updateInterval*/) {
    const Engine::Ref<Engine::Button> button = CopyOf(Templates().button, "button", itemsContainer.Lock());
    AddDebugItem(path, button, FirstText(*button));
    const Engine::Ref<Engine::Image> info =
        CopyOf(Templates().info, "info", Engine::Ref<Engine::Transform>(&button->transform()));
    const Engine::Weak<Engine::Text> infoText = FirstText(*info);
    const auto refresh = [infoText, infoFunc] {
        if (const Engine::Ref<Engine::Text> text = infoText.Lock()) {
            text->SetText(infoFunc());
        }
    };
    refresh();
    button->OnClick().AddListener(Engine::Action(refresh));
    return button;
}

void DebugCanvas::AddDebugItem(const std::string& path, const Engine::Ref<Engine::Component>& item,
                               const Engine::Ref<Engine::Text>& text) {
    const std::vector<std::string> parts = Split(path, '/');
    const bool inMenu = parts.size() >= 2;
    const std::string& name = inMenu ? parts[1] : path;
    const Engine::Ref<Engine::RectTransform> container =
        inMenu ? getMenuContainer(parts[0]) : itemsContainer.Lock();
    item->sceneObject().SetName(name);
    if (text) {
        text->SetText(name);
    }
    item->transform().SetParent(container, false);
    _addonItems.push_back(item);
    item->sceneObject().SetActive(true);
}

Engine::Ref<Engine::RectTransform> DebugCanvas::getMenuContainer(const std::string& name) {
    if (const auto found = _menuContainers.find(name); found != _menuContainers.end()) {
        if (const Engine::Ref<Engine::RectTransform> container = found->second.Lock()) {
            return container;
        }
    }
    const Engine::Ref<Engine::Toggle> menu = CopyOf(Templates().menu, "menu", itemsContainer.Lock());
    menu->sceneObject().SetName(name);
    if (const Engine::Ref<Engine::Text> title = FirstText(*menu)) {
        title->SetText(name);
    }
    menu->SetIsOnWithoutNotify(false);
    const Engine::Ref<Engine::Transform> found = menu->transform().Find(MenuContainerName);
    const Engine::Ref<Engine::RectTransform> container = found ? found.As<Engine::RectTransform>() : nullptr;
    if (!container) {
        throw Engine::NullReferenceError("The debug overlay's menu template has no child itemsContainer.");
    }
    const Engine::Weak<Engine::RectTransform> folded = container;
    menu->OnValueChanged().AddListener(Engine::Delegate<void(bool)>([folded](bool on) {
        if (const Engine::Ref<Engine::RectTransform> target = folded.Lock()) {
            target->sceneObject().SetActive(on);
        }
    }));
    container->sceneObject().SetActive(false);
    menu->transform().SetParent(itemsContainer.Lock(), false);
    _addonItems.push_back(menu);
    _menuContainers[name] = container;
    return container;
}

void DebugCanvas::addOpenHandler(const DebugOpenHandler& handler) {
    DebugOpenHandlers::Add(handler);
}

void DebugCanvas::ClearHandlers(const Engine::Type& type) {
    DebugOpenHandlers::ClearHandlers(type);
}

void DebugCanvas::ClearLuaHandlers() {
    DebugOpenHandlers::ClearLuaHandlers();
}

int DebugCanvas::OpenHandlerCount() {
    return DebugOpenHandlers::Count();
}

void DebugCanvas::doSwitch() {
    _opened = !_opened;
    updateState();
}

void DebugCanvas::updateState() {
    SetActive(frameRateView, _opened);
    SetActive(itemsContainer, _opened);
    SetActive(testShortcut, _opened);
    if (_opened) {
        buidItems();
    } else {
        clearItems();
    }
}

void DebugCanvas::buidItems() {
    _addonItems.clear();
    if (const Engine::Ref<Engine::SceneObject> holder = builtinItems.Lock()) {
        for (const Engine::Ref<BuiltinItem>& original : holder->GetComponentsInChildren<BuiltinItem>(true)) {
            const Engine::Ref<BuiltinItem> copy =
                Engine::Clone(*original, Engine::Ref<Engine::Transform>(itemsContainer.Lock()));
            AddDebugItem(copy->path, copy, copy->getTextComponent());
        }
    }
    // Handlers run on a copy taken under the lock, so that one may register or clear handlers; those
    // changes count from the next opening.
    const std::vector<DebugOpenHandler> handlers = DebugOpenHandlers::Snapshot();
    const Engine::Ref<DebugCanvas> self(this);
    for (const DebugOpenHandler& handler : handlers) {
        handler(self);
    }
}

void DebugCanvas::clearItems() {
    _menuContainers.clear();
    for (const Engine::Ref<Engine::Component>& item : _addonItems) {
        if (item) {
            Engine::Destroy(Engine::Ref<Engine::SceneObject>(&item->sceneObject()));
        }
    }
}

std::vector<Engine::Ref<Engine::SceneObject>> DebugCanvas::getPersistentRootObjects() {
    std::vector<Engine::Ref<Engine::SceneObject>> kept;
    for (const Engine::Ref<Engine::SceneObject>& root : Engine::SceneManager::GetRootObjects()) {
        if (root && root->ActiveInHierarchy() && !root->ParentObject() && root->SurvivesLoads()) {
            kept.push_back(root);
        }
    }
    return kept;
}

void DebugCanvas::OnCreate() {
    ScriptBehaviour::OnCreate();
    Engine::EngineObject::DontDestroyOnLoad(Engine::Ref<Engine::EngineObject>(&sceneObject()));
}

void DebugCanvas::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    if (const Engine::Ref<NoBlockClickHandler> tapArea = click_switch.Lock()) {
        tapArea->clickListener += Engine::Action(this, &DebugCanvas::doSwitch);
    }
    updateState();
}

} // namespace ZqFrame::Extensions::GameDebug
