#pragma once

#include "scene/behaviour.h"
#include "ui/binding/binding_info.h"
#include "ui/binding/i_observable_model.h"

namespace ZqPlugins {

/// A view element that shows a model.
class ZQ_CLASS IBindingElement {
public:
    virtual ~IBindingElement() = default;
    ZQ_PROPERTY virtual Engine::Ref<IObservableModel> Model() const = 0;
    ZQ_PROPERTY virtual void SetModel(Engine::Ref<IObservableModel> model) = 0;
    virtual void OnBindingMessage(const Engine::Ref<ObservableMessage>& message) = 0;
};

/// The base of the binders that a `BindingContext` lists: the context hands them its model and relays its
/// changes; a binder never subscribes itself.
class ZQ_CLASS BindingBase : public Engine::ScriptBehaviour, public IBindingElement {
public:
    bool DebugMode = false;
    std::string BinderName;

    ZQ_PROPERTY Engine::Ref<IObservableModel> Model() const override { return _model; }
    /// The same model again changes nothing; another pushes every bound value.
    ZQ_PROPERTY void SetModel(Engine::Ref<IObservableModel> model) override;
    ZQ_PROPERTY bool IsApplicationQuit() const { return _isApplicationQuit; }
    ZQ_PROPERTY void SetIsApplicationQuit(bool quit) { _isApplicationQuit = quit; }

    /// Without a model: a warning and none.
    Engine::Value GetValue(const std::string& memberName);
    Engine::Value GetValue(const std::string& memberName, const Engine::Value&) {
        return GetValue(memberName);
    }
    /// Its binding infos, found once.
    const std::vector<Engine::Ref<BindingInfo>>& GetBindingInfos();
    /// Gives each info whose member the message names the message's value.
    void OnBindingMessage(const Engine::Ref<ObservableMessage>& message) override;
    void OnBindingRefresh() { OnModelChanged(); }
    void DebugInfo();

protected:
    void OnCreate() override { Init(); }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnQuit() override { _isApplicationQuit = true; }

    virtual void BeforeModelChanged() {}
    /// Gives every bound info its member's value.
    virtual void OnModelChanged();
    virtual void Init() = 0;

private:
    Engine::Ref<IObservableModel> _model;
    bool _isApplicationQuit = false;
    std::optional<std::vector<Engine::Ref<BindingInfo>>> _infoCache;
};

} // namespace ZqPlugins
