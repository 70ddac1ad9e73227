#pragma once

#include "canvas/text.h"
#include "ui/binding/binding_base.h"
#include "ui/binding/zq_model_binder.h"

namespace ZqPlugins {

/// What the two text binders do to their label. A label that is gone is left alone.
class ZQ_CLASS TextBindingView final : public Engine::Object {
public:
    Engine::Weak<Engine::Text> Label;
    Engine::Ref<Engine::Font> _RawFont;
    std::string FormatString;

    /// Finds the label on the object or below it; "Text Not Found" when there is none.
    bool Find(Engine::SceneObject& owner);
    /// The value's text, or `FormatString` with the value as {0}.
    void UpdateLabel(const Engine::Value& value);
    /// The value must be a colour.
    void UpdateColor(const Engine::Value& value);
    /// A font, or back to the label's own.
    void UpdateFont(const Engine::Value& value);
};

/// Shows model members as a label's text, colour and font, with the model its context gives it.
class ZQ_CLASS TextBinder : public BindingBase {
public:
    Engine::Ref<BindingInfo> LabelBinding = Engine::New<BindingInfo>("Label");
    Engine::Ref<BindingInfo> ColorBinding = Engine::New<BindingInfo>("Color");
    Engine::Ref<BindingInfo> FontBinding = Engine::New<BindingInfo>("Font");
    /// Empty shows the value's text as it is.
    std::string FormatString;

    ZQ_PROPERTY Engine::Ref<Engine::Text> Label() const { return _view->Label.Lock(); }

protected:
    void Init() override;

private:
    Engine::Ref<TextBindingView> _view = Engine::New<TextBindingView>();
    bool IsInit = false;
};

/// The same, with a model that it finds itself. Colour and font are wired only when they name a member.
class ZQ_CLASS ZqTextBinder : public ZqModelBinder {
public:
    Engine::Ref<BindingInfo> LabelBinding = Engine::New<BindingInfo>("Label");
    Engine::Ref<BindingInfo> ColorBinding = Engine::New<BindingInfo>("Color");
    Engine::Ref<BindingInfo> FontBinding = Engine::New<BindingInfo>("Font");
    std::string FormatString;

    ZQ_PROPERTY Engine::Ref<Engine::Text> Label() const { return _view->Label.Lock(); }

protected:
    void OnCreate() override { Init(); }
    void Init() override;
    void RegisterBindingInfos() override { ListBindingInfos({LabelBinding, ColorBinding, FontBinding}); }

private:
    Engine::Ref<TextBindingView> _view = Engine::New<TextBindingView>();
    bool IsInit = false;
};

} // namespace ZqPlugins
