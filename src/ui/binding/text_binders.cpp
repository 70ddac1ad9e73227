#include "ui/binding/text_binders.h"

#include "canvas/font.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "scene/scene_object.h"

namespace ZqPlugins {

bool TextBindingView::Find(Engine::SceneObject& owner) {
    Engine::Ref<Engine::Text> label = owner.GetComponentInChildren<Engine::Text>(true);
    if (!label) {
        label = owner.GetComponent<Engine::Text>();
    }
    if (!label) {
        Engine::Console::Log("Text Not Found " + owner.Name());
        return false;
    }
    Label = label;
    _RawFont = label->GetFont();
    return true;
}

void TextBindingView::UpdateLabel(const Engine::Value& value) {
    const Engine::Ref<Engine::Text> label = Label.Lock();
    if (!label) {
        return;
    }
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

void TextBinder::Init() {
    if (IsInit) {
        return;
    }
    IsInit = true;
    if (!_view->Find(sceneObject())) {
        return;
    }
    const Engine::Ref<TextBindingView> view = _view;
    const Engine::Weak<TextBinder> self(this);
    LabelBinding->Action = [view, self](Engine::Value value) {
        if (const Engine::Ref<TextBinder> binder = self.Lock()) {
            view->FormatString = binder->FormatString;
        }
        view->UpdateLabel(value);
    };
    ColorBinding->Action = [view](Engine::Value value) { view->UpdateColor(value); };
    ColorBinding->FilterTypes = {Engine::TypeRef(&Engine::TypeOf<Engine::Color>())};
    FontBinding->Action = [view](Engine::Value value) { view->UpdateFont(value); };
    FontBinding->FilterTypes = {Engine::TypeRef(&Engine::TypeOf<Engine::Font>())};
}

void ZqTextBinder::Init() {
    if (IsInit) {
        return;
    }
    IsInit = true;
    if (!_view->Find(sceneObject())) {
        return;
    }
    const Engine::Ref<TextBindingView> view = _view;
    const Engine::Weak<ZqTextBinder> self(this);
    LabelBinding->Action = [view, self](Engine::Value value) {
        if (const Engine::Ref<ZqTextBinder> binder = self.Lock()) {
            view->FormatString = binder->FormatString;
        }
        view->UpdateLabel(value);
    };
    if (!ColorBinding->MemberName.empty()) {
        ColorBinding->Action = [view](Engine::Value value) { view->UpdateColor(value); };
        ColorBinding->FilterTypes = {Engine::TypeRef(&Engine::TypeOf<Engine::Color>())};
    }
    if (!FontBinding->MemberName.empty()) {
        FontBinding->Action = [view](Engine::Value value) { view->UpdateFont(value); };
        FontBinding->FilterTypes = {Engine::TypeRef(&Engine::TypeOf<Engine::Font>())};
    }
}

} // namespace ZqPlugins
