#pragma once

#include "scene/behaviour.h"
#include "ui/binding/i_observable_model.h"

namespace ZqPlugins {

/// Reads, calls and sets the members of any object by name: a model, a component or a plain object. It
/// does not keep the object alive, so that a model can hold a binder over itself.
class ZQ_CLASS ModelBinder final : public Engine::Object, public IObservableModel {
public:
    /// Subscribes a handler of its own to a model, so that the model knows it is bound.
    explicit ModelBinder(const Engine::Ref<Engine::Object>& instance);

    /// An unknown name is logged as an error and answers none.
    Engine::Value GetValue(const std::string& memberName) override;
    /// A method is called with the argument converted to its parameter's type.
    Engine::Value GetValue(const std::string& memberName, const Engine::Value& paramater) override;
    /// Sets a member, or calls a method; a method that gives a routine runs as one on a live component.
    void Command(const std::string& memberName) { Command(memberName, {}); }
    void Command(const std::string& memberName, const Engine::Value& paramater);

    void NotifyUpdate(const std::string&, const Engine::Value&) override {}
    void NotifyProperty(const std::string&, const Engine::Value&) {}
    void AddObserver(const ObservableMessageHandler& observer) override {
        _onBindingEvent.push_back(observer);
    }
    void RemoveObserver(const ObservableMessageHandler& observer) override;

    /// Leaves the model and lets go of the instance.
    void Dispose();

private:
    const Engine::Member* Find(const std::string& memberName) const;

    const Engine::Type* _myType = nullptr;
    Engine::Weak<Engine::Object> _instance;
    Engine::Weak<Engine::ScriptBehaviour> _insanceBehaviour;
    IObservableModel* _bindableInstance = nullptr;
    ObservableMessageHandler _handler;
    std::vector<ObservableMessageHandler> _onBindingEvent;
};

} // namespace ZqPlugins
