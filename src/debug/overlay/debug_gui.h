#pragma once

#include "canvas/button.h"
#include "canvas/rect_transform.h"
#include "canvas/toggle.h"
#include "math/shapes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace ZqFrame::Extensions::GameDebug {

/// Plain widgets built by code, and the overlay's way of writing counts.
class ZQ_CLASS DebugGUI {
public:
    /// The set-up that `setupComponent` runs for each exact component type: texts and buttons.
    ZQ_NATIVE static const std::map<const Engine::Type*, std::function<void(Engine::Component&)>>&
    defaultSetting();

    /// Up to 9999 in plain digits, then in units of 1024 with three decimals: "9.766K", "9.766M".
    static std::string NumberToString(std::int64_t number);

    /// A new object with a UI rectangle under `parent` (none: the scene root) at `rect`, carrying a set-up
    /// component of the type.
    static Engine::Ref<Engine::Component> createUI(const Engine::Type& type,
                                                   const Engine::Ref<Engine::Transform>& parent,
                                                   const std::string& name, Engine::Rect rect);
    /// The same at (x, 0) with the width and a height of 25.
    static Engine::Ref<Engine::Component> createUI(const Engine::Type& type,
                                                   const Engine::Ref<Engine::Transform>& parent,
                                                   const std::string& name, float x, float width);
    template <class T>
    static Engine::Ref<T> createUI(const Engine::Ref<Engine::Transform>& parent, const std::string& name,
                                   Engine::Rect rect) {
        return createUI(Engine::TypeOf<T>(), parent, name, rect).template As<T>();
    }

    /// A grey button with a black label that fills it.
    static Engine::Ref<Engine::Button> createItemButton(const std::string& name);
    /// A grey toggle with a blue check mark and a black label, both filling it.
    static Engine::Ref<Engine::Toggle> createItemToggle(const std::string& name);

    /// Anchors and pivot at the lower left corner, at the rectangle's position and size.
    static void setUIRect(Engine::RectTransform& trans, Engine::Rect rect);
    /// Fills the parent.
    static void setUIFill(Engine::RectTransform& trans);
    static void setupComponent(Engine::Component& comp);
    static void setupText(Engine::Component& comp);
    static void setupButton(Engine::Component& comp);
};

} // namespace ZqFrame::Extensions::GameDebug
