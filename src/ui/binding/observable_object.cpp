/*
 * Turns each change reported by a model into a message and passes it to the observers in turn.
 * Both forms of NotifyUpdate meet in Announce, which fills the shared message or, inside another
 * announcement, a new one. The constructor creates that message and the binder that answers
 * GetValue; after Dispose both are gone, so reads give none.
 */
#include "ui/binding/observable_object.h"

#include "runtime/listeners.h"
#include "ui/binding/object_registor.h"

#include <algorithm>

namespace ZqPlugins {

ObservableObject::ObservableObject() : _bindingMessage(Engine::New<ObservableMessage>()) {
    _onBindingEvent.emplace_back([](Engine::Ref<ObservableMessage>) {});
    // Its class is not complete yet: the registry files it at its next use when the class is marked.
    if (const Engine::Ref<ObjectRegistorEntry>& models = ObjectRegistor::ModelObjsResistor()) {
        models->AddPending(*this);
    }
    _bindingMessage->Sender = this;
    _binder = Engine::New<ModelBinder>(Engine::Ref<Engine::Object>(this));
}

void ObservableObject::RegisterModel() {
    if (ObjectRegistor::IsMarked(*this) && ObjectRegistor::ModelObjsResistor()) {
        ObjectRegistor::ModelObjsResistor()->AddInstance(Engine::Ref<Engine::Object>(this));
    }
}

void ObservableObject::RemoveObserver(const ObservableMessageHandler& observer) {
    Engine::RemoveListener(_onBindingEvent, observer);
}

void ObservableObject::NotifyUpdate(const std::string& memberName, const Engine::Value& paramater) {
    Announce(0, memberName, paramater);
}

void ObservableObject::NotifyUpdate(int id, const Engine::Value& paramater) {
    Announce(id, {}, paramater);
}

void ObservableObject::Announce(int id, const std::string& name, const Engine::Value& value) {
    if (_onBindingEvent.empty()) {
        return;
    }
    Engine::Ref<ObservableMessage> message = _bindingMessage;
    // A count above zero means an outer loop is still handing out the shared message; refilling it
    // would change what its remaining observers see.
    if (!message || _announcing > 0) {
        message = Engine::New<ObservableMessage>();
        message->Sender = this;
    }
    message->ID = id;
    message->Name = name;
    message->Value = value;
    // An observer may drop the last outside reference to this model, yet the count is still
    // written after the loop.
    const Engine::Ref<ObservableObject> keepAlive(this);
    // Observers may add or remove handlers while they run, so the loop walks a copy; such changes
    // count from the next announcement.
    const std::vector<ObservableMessageHandler> observers = _onBindingEvent;
    ++_announcing;
    try {
        for (const ObservableMessageHandler& observer : observers) {
            if (observer) {
                observer(message);
            }
        }
    } catch (...) {
        // Without this step on failure, later announcements would all look nested.
        --_announcing;
        throw;
    }
    --_announcing;
}

Engine::Value ObservableObject::GetValue(const std::string& memberName) {
    return _binder ? _binder->GetValue(memberName) : Engine::Value();
}

Engine::Value ObservableObject::GetValue(const std::string& memberName, const Engine::Value& paramater) {
    return _binder ? _binder->GetValue(memberName, paramater) : Engine::Value();
}

void ObservableObject::Dispose() {
    if (_binder) {
        _binder->Dispose();
    }
    if (_bindingMessage) {
        _bindingMessage->Dispose();
    }
    _binder = nullptr;
    _bindingMessage = nullptr;
}

} // namespace ZqPlugins
