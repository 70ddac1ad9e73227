#pragma once

#include "canvas/ui_event.h"
#include "ui/binding/binding_base.h"
#include "ui/binding/zq_model_binder.h"

namespace ZqPlugins {

/// The authored handlers of an `EventListBinder`.
class ZQ_DATA BinderEvent final : public Engine::UIEvent<> {
public:
    using UIEvent::_calls;
    using UIEvent::AddListener;
    using UIEvent::Invoke;
    using UIEvent::RemoveAllListeners;
    using UIEvent::RemoveListener;
};

/// Remembers the first value of its member and fires on every later value that is not the very same.
class ZQ_CLASS EventValueWatch final : public Engine::Object {
public:
    /// Whether the value fires.
    bool Changed(const Engine::Value& value);
    void Forget() { _oldValue.reset(); }

private:
    std::optional<Engine::Value> _oldValue;
};

/// Runs its authored handlers when its member changes, with the model its context gives it.
class ZQ_CLASS EventListBinder : public BindingBase {
public:
    Engine::Ref<BinderEvent> eventAction = Engine::New<BinderEvent>();
    Engine::Ref<BindingInfo> EventBinding = Engine::New<BindingInfo>("event");

protected:
    void Init() override;

private:
    Engine::Ref<EventValueWatch> _watch = Engine::New<EventValueWatch>();
    bool IsInit = false;
};

/// Asks the components of its object that can "PlayAnim" to run it when its member changes. It forgets the
/// last value whenever it is switched off.
class ZQ_CLASS ZqEventListBinder : public ZqModelBinder {
public:
    Engine::Ref<BindingInfo> EventBinding = Engine::New<BindingInfo>("event");

protected:
    void OnCreate() override { Init(); }
    void OnActivate() override { Init(); }
    void OnDeactivate() override { IsInit = false; }
    void Init() override;
    void RegisterBindingInfos() override { ListBindingInfos({EventBinding}); }

private:
    Engine::Ref<EventValueWatch> _watch = Engine::New<EventValueWatch>();
    bool IsInit = false;
};

/// A binder without infos, for code that reads the model itself.
class ZQ_CLASS CustomBinder : public BindingBase {
protected:
    void Init() override {}
};

} // namespace ZqPlugins
