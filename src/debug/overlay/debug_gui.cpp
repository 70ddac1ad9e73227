/*
 * Builds labelled buttons and toggles from code and shortens large counts for display. Widgets
 * pass through the first createUI, which makes the object, places its rectangle, adds the
 * component and then runs the set-up registered for that component's type. The item builders call
 * it without a parent, then add a label as a child stretched over the widget.
 */
#include "debug/overlay/debug_gui.h"

#include "canvas/image.h"
#include "canvas/text.h"
#include "runtime/format.h"
#include "scene/scene_object.h"

namespace ZqFrame::Extensions::GameDebug {

namespace {

constexpr std::int64_t PlainLimit = 9999;
// The last count written in K, 10000 * 1024 - 1, so that K values stay below 10000 just as plain
// ones do.
constexpr std::int64_t KiloLimit = 10'239'999;
constexpr float Unit = 1024;
constexpr float ItemHeight = 25;
constexpr float ItemWidth = 100;
constexpr Engine::Color Grey = {0.8f, 0.8f, 0.8f, 0.5f};
constexpr Engine::Color Blue = {0, 0, 0.8f, 0.5f};
constexpr Engine::Color Black = {0, 0, 0, 1};
constexpr std::string_view BuiltinFont = "Arial.ttf";

// The zero rectangle is only a placeholder that setUIFill replaces. Font and centring have already
// come from setupText, by way of createUI.
Engine::Ref<Engine::Text> AddFillingLabel(Engine::Component& owner, const std::string& name) {
    const auto label = DebugGUI::createUI<Engine::Text>(Engine::Ref<Engine::Transform>(&owner.transform()),
                                                        "txt", {0, 0, 0, 0});
    DebugGUI::setUIFill(*label->GetComponent<Engine::RectTransform>());
    label->SetColor(Black);
    label->SetText(name);
    return label;
}

} // namespace

// Keys are the addresses of type descriptors, so a subclass of Text or Button finds no entry. The
// map is built at the first call and shared afterwards.
const std::map<const Engine::Type*, std::function<void(Engine::Component&)>>& DebugGUI::defaultSetting() {
    static const std::map<const Engine::Type*, std::function<void(Engine::Component&)>> settings = {
        {&Engine::TypeOf<Engine::Text>(), &DebugGUI::setupText},
        {&Engine::TypeOf<Engine::Button>(), &DebugGUI::setupButton},
    };
    return settings;
}

// Negative numbers take the first branch and stay plain, whatever their size. 10000 / 1024 =
// 9.765625 gives "9.766K"; 10240000, the first count past the K range, is divided twice and gives
// "9.766M".
std::string DebugGUI::NumberToString(std::int64_t number) {
    if (number <= PlainLimit) {
        return std::to_string(number);
    }
    const float x = static_cast<float>(number) / Unit;
    if (number <= KiloLimit) {
        return Engine::FormatValue(x, "N3") + "K";
    }
    return Engine::FormatValue(x / Unit, "N3") + "M";
}

Engine::Ref<Engine::Component> DebugGUI::createUI(const Engine::Type& type,
                                                  const Engine::Ref<Engine::Transform>& parent,
                                                  const std::string& name, Engine::Rect rect) {
    const auto object = Engine::New<Engine::SceneObject>(name);
    const auto trans = object->AddComponent<Engine::RectTransform>();
    trans->SetParent(parent, false);
    setUIRect(*trans, rect);
    const Engine::Ref<Engine::Component> component = object->AddComponent(type);
    // Runs once the component is on its object, because setupButton adds an image beside it.
    setupComponent(*component);
    return component;
}

Engine::Ref<Engine::Component> DebugGUI::createUI(const Engine::Type& type,
                                                  const Engine::Ref<Engine::Transform>& parent,
                                                  const std::string& name, float x, float width) {
    return createUI(type, parent, name, Engine::Rect(x, 0, width, ItemHeight));
}

Engine::Ref<Engine::Button> DebugGUI::createItemButton(const std::string& name) {
    const auto button =
        createUI(Engine::TypeOf<Engine::Button>(), nullptr, name, 0, ItemWidth).As<Engine::Button>();
    AddFillingLabel(*button, name);
    return button;
}

Engine::Ref<Engine::Toggle> DebugGUI::createItemToggle(const std::string& name) {
    const auto toggle =
        createUI(Engine::TypeOf<Engine::Toggle>(), nullptr, name, 0, ItemWidth).As<Engine::Toggle>();
    // Toggles have no entry in defaultSetting, so the background that setupButton gives a button
    // is added here by hand.
    const auto background = toggle->sceneObject().AddComponent<Engine::Image>();
    background->SetColor(Grey);
    toggle->SetTargetGraphic(background);
    const auto mark =
        createUI<Engine::Image>(Engine::Ref<Engine::Transform>(&toggle->transform()), "mak", {0, 0, 0, 0});
    setUIFill(*mark->GetComponent<Engine::RectTransform>());
    mark->SetColor(Blue);
    toggle->SetGraphic(mark);
    AddFillingLabel(*toggle, name);
    return toggle;
}

// With both anchors on one point, the size delta is the size itself and does not follow the
// parent's.
void DebugGUI::setUIRect(Engine::RectTransform& trans, Engine::Rect rect) {
    trans.SetAnchorMin({0, 0});
    trans.SetAnchorMax({0, 0});
    trans.SetPivot({0, 0});
    trans.SetAnchoredPosition({rect.x, rect.y});
    trans.SetSizeDelta(rect.Size());
}

// Anchors at opposite corners with zero offsets tie each edge to the parent's, so the widget
// follows later changes of the parent's size.
void DebugGUI::setUIFill(Engine::RectTransform& trans) {
    trans.SetAnchorMin({0, 0});
    trans.SetAnchorMax({1, 1});
    trans.SetOffsetMin({0, 0});
    trans.SetOffsetMax({0, 0});
}

// A type without an entry, such as a toggle or an image, is left as it is.
void DebugGUI::setupComponent(Engine::Component& comp) {
    const auto& settings = defaultSetting();
    const auto found = settings.find(&comp.GetType());
    if (found != settings.end()) {
        found->second(comp);
    }
}

void DebugGUI::setupText(Engine::Component& comp) {
    auto& text = dynamic_cast<Engine::Text&>(comp);
    text.SetFont(Engine::Font::GetBuiltin(BuiltinFont));
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    text.SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
}

void DebugGUI::setupButton(Engine::Component& comp) {
    auto& button = dynamic_cast<Engine::Button&>(comp);
    const auto image = button.sceneObject().AddComponent<Engine::Image>();
    image->SetColor(Grey);
    button.SetTargetGraphic(image);
}

} // namespace ZqFrame::Extensions::GameDebug
