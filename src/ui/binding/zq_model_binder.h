#pragma once

#include "core/objects/zq_behaviour.h"
#include "ui/binding/binding_info.h"
#include "ui/binding/i_observable_model.h"

namespace ZqPlugins {

/// What a self-binding binder wants: the model class, by name.
class ZQ_CLASS ZqBindingContext : public ZqFrame::ZqBehaviour {
public:
    std::string ModelNamespace;
    std::string ModelFullName;
    /// The short class name, under which the model registry is asked.
    std::string ModelType;

    /// The kind of class that an editor offers.
    ZQ_PROPERTY virtual const Engine::Type& BindingBaseType() const;
};

/// A view element that finds its model itself.
class ZQ_CLASS IZqBindingElement {
public:
    virtual ~IZqBindingElement() = default;
    ZQ_PROPERTY virtual Engine::Ref<IObservableModel> Model() const = 0;
    virtual void OnBindingMessage(const Engine::Ref<ObservableMessage>& message) = 0;
};

/// A binder that finds its model itself: the one set on it, else the registry's model of its class. It
/// subscribes to the model it is given while its object is active.
class ZQ_CLASS ZqModelBinder : public ZqBindingContext, public IZqBindingElement {
public:
    /// Shared by every binder: the infos that the last one to list its own listed, in order.
    static inline std::vector<Engine::Ref<BindingInfo>> bindingLst;

    std::string BinderName;
    bool DebugMode = false;

    /// The model set on it, else the registry's.
    ZQ_PROPERTY Engine::Ref<IObservableModel> Model() const override;
    ZQ_PROPERTY void SetModel(Engine::Ref<IObservableModel> model);
    ZQ_PROPERTY Engine::Ref<IObservableModel> RegistModel() const;
    ZQ_PROPERTY bool IsApplicationQuit() const { return _isApplicationQuit; }
    ZQ_PROPERTY void SetIsApplicationQuit(bool quit) { _isApplicationQuit = quit; }

    Engine::Value GetValue(const std::string& memberName);
    Engine::Value GetValue(const std::string& memberName, const Engine::Value&) {
        return GetValue(memberName);
    }
    const std::vector<Engine::Ref<BindingInfo>>& GetBindingInfos();
    void OnBindingMessage(const Engine::Ref<ObservableMessage>& message) override;
    void OnBindingRefresh() { OnModelChanged(); }
    /// Subscribes to the model exactly once.
    void InitModel();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnTeardown() override;
    void OnQuit() override { _isApplicationQuit = true; }

    virtual void BeforeModelChanged() {}
    virtual void OnModelChanged();
    virtual void Init() = 0;
    /// Lists its infos, in order, as `_infoCache`, through `ListBindingInfos`.
    virtual void RegisterBindingInfos() = 0;
    /// Fills `bindingLst` with the infos afresh and keeps a copy as `_infoCache`.
    void ListBindingInfos(std::vector<Engine::Ref<BindingInfo>> infos);

    std::vector<Engine::Ref<BindingInfo>> _infoCache;

private:
    Engine::Ref<IObservableModel> _model;
    bool _isApplicationQuit = false;
    /// Holds the binder weakly, so that a binder that never came to life is still freed.
    ObservableMessageHandler _handler = Handler(Engine::Weak<ZqModelBinder>(this));

    static ObservableMessageHandler Handler(Engine::Weak<ZqModelBinder> self) {
        return ObservableMessageHandler([self](Engine::Ref<ObservableMessage> message) {
            if (const Engine::Ref<ZqModelBinder> binder = self.Lock()) {
                binder->OnBindingMessage(message);
            }
        });
    }
};

} // namespace ZqPlugins
