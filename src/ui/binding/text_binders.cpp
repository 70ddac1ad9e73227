/*
 * Connects binding infos to a text label, so that incoming values become its text, colour or font.
 * Each binder's Init runs WireView once, which finds the label and stores actions in the infos;
 * those actions later call the shared view. The view holds the label weakly and checks it at each
 * update, so values that arrive after the label is gone have no effect.
 */
#include "ui/binding/text_binders.h"

#include "canvas/font.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "scene/scene_object.h"

#include <functional>
#include <optional>
#include <utility>

namespace ZqPlugins {

bool TextBindingView::Find(Engine::SceneObject& owner) {
    // Labels below the owner take precedence; the owner's own component is asked for only when
    // that search finds none.
    Engine::Ref<Engine::Text> label = owner.GetComponentInChildren<Engine::Text>(true);
    if (!label) {
        label = owner.GetComponent<Engine::Text>();
    }
    if (!label) {
        Engine::Console::Log("Text Not Found " + owner.Name());
        return false;
    }
    Label = label;
    // Remembered before any binding changes it, because UpdateFont returns to this font when the
    // value holds none.
    _RawFont = label->GetFont();
    return true;
}

void TextBindingView::UpdateLabel(const Engine::Value& value) {
    const Engine::Ref<Engine::Text> label = Label.Lock();
    if (!label) {
        return;
    }
    // With the format "HP {0}" and the value 5 the label shows "HP 5".
    label->SetText(FormatString.empty() ? value.ToString() : Engine::FormatValues(FormatString, {&value, 1}));
}

void TextBindingView::UpdateColor(const Engine::Value& value) {
    if (const Engine::Ref<Engine::Text> label = Label.Lock()) {
        label->SetColor(value.As<Engine::Color>());
    }
}

void TextBindingView::UpdateFont(const Engine::Value& value) {
    const Engine::Ref<Engine::Text> label = Label.Lock();
    if (!label) {
        return;
    }
    const Engine::Ref<Engine::Font> font = value.AsObject<Engine::Font>();
    label->SetFont(font ? font : _RawFont);
}

namespace {

/// The format of a binder that may be gone by the time a value arrives.
using FormatOf = std::function<std::optional<std::string>()>;

template <class Binder>
FormatOf FormatOfBinder(Binder& binder) {
    // The binder owns the info that stores this function, so a strong reference here would form a
    // cycle and keep the binder alive.
    return [self = Engine::Weak<Binder>(&binder)]() -> std::optional<std::string> {
        const Engine::Ref<Binder> alive = self.Lock();
        return alive ? std::optional(alive->FormatString) : std::nullopt;
    };
}

/// Points the label binding, and the colour and font bindings unless they must name a member and do not, at
/// the view that it finds on the owner. Nothing is wired when the owner has no label.
void WireView(Engine::SceneObject& owner, const Engine::Ref<TextBindingView>& view, BindingInfo& label,
              BindingInfo& color, BindingInfo& font, FormatOf format, bool wireUnnamed) {
    if (!view->Find(owner)) {
        return;
    }
    label.Action = [view, format = std::move(format)](Engine::Value value) {
        // The format is read again for each value, so a change to the binder's FormatString shows
        // with the next one. Once the binder is gone, the view keeps the last format it copied.
        if (std::optional<std::string> current = format()) {
            view->FormatString = std::move(*current);
        }
        view->UpdateLabel(value);
    };
    if (wireUnnamed || !color.MemberName.empty()) {
        color.Action = [view](Engine::Value value) { view->UpdateColor(value); };
        color.FilterTypes = {Engine::TypeRef(&Engine::TypeOf<Engine::Color>())};
    }
    if (wireUnnamed || !font.MemberName.empty()) {
        font.Action = [view](Engine::Value value) { view->UpdateFont(value); };
        font.FilterTypes = {Engine::TypeRef(&Engine::TypeOf<Engine::Font>())};
    }
}

} // namespace

void TextBinder::Init() {
    // The flag is set before the wiring, so later calls do nothing, even if the first found no
    // label.
    if (std::exchange(IsInit, true)) {
        return;
    }
    WireView(sceneObject(), _view, *LabelBinding, *ColorBinding, *FontBinding, FormatOfBinder(*this), true);
}

void ZqTextBinder::Init() {
    if (std::exchange(IsInit, true)) {
        return;
    }
    // Passing false leaves unnamed colour and font infos without an action from here.
    WireView(sceneObject(), _view, *LabelBinding, *ColorBinding, *FontBinding, FormatOfBinder(*this), false);
}

} // namespace ZqPlugins
