#pragma once

#include "ui/binding/i_observable_model.h"
#include "ui/binding/model_binder.h"

#include <optional>
#include <vector>

namespace ZqPlugins {

/// The base of models: each change that a setter makes through `Set` is announced to the observers, in the
/// order they were added. Observers get one reused message, except for a change announced while another is
/// being announced, which comes in a message of its own so that the outer one still reaches the rest.
class ZQ_CLASS ObservableObject : public Engine::Object, public IObservableModel {
public:
    ObservableObject();

    void AddObserver(const ObservableMessageHandler& observer) override {
        _onBindingEvent.push_back(observer);
    }
    void RemoveObserver(const ObservableMessageHandler& observer) override;

    void NotifyUpdate(const std::string& memberName, const Engine::Value& paramater) override;
    void NotifyUpdate(int id, const Engine::Value& paramater);
    virtual void NotifyProperty(const std::string& memberName, const Engine::Value& paramater) {
        NotifyUpdate(memberName, paramater);
    }
    Engine::Value GetValue(const std::string& memberName) override;
    Engine::Value GetValue(const std::string& memberName, const Engine::Value& paramater) override;
    /// Does nothing: models change through their own setters.
    void SetValue(const std::string&, const Engine::Value&) {}
    virtual void Dispose();

    /// Stores a different value in the field and announces it under the name; an equal one changes nothing.
    template <class T>
    bool Set(T& valueHolder, const T& value, const std::string& propName) {
        if (valueHolder == value) {
            return false;
        }
        valueHolder = value;
        NotifyUpdate(propName, Engine::Value::From(value));
        return true;
    }

protected:
    /// Files a model of a marked class now; without it the registry files it at its next use.
    void RegisterModel();

private:
    void Announce(int id, const std::string& name, const Engine::Value& value);

    std::vector<ObservableMessageHandler> _onBindingEvent;
    Engine::Ref<ModelBinder> _binder;
    Engine::Ref<ObservableMessage> _bindingMessage;
    int _announcing = 0;
};

} // namespace ZqPlugins
