#pragma once

#include "ui/binding/observable_message.h"

namespace ZqPlugins {

/// What binders ask of a model: its members by name, and the announcements of its changes.
class ZQ_CLASS IObservableModel {
public:
    virtual ~IObservableModel() = default;

    /// Observers are called in the order added.
    virtual void AddObserver(const ObservableMessageHandler& observer) = 0;
    virtual void RemoveObserver(const ObservableMessageHandler& observer) = 0;
    virtual void NotifyUpdate(const std::string& memberName, const Engine::Value& paramater) = 0;
    virtual Engine::Value GetValue(const std::string& memberName) = 0;
    virtual Engine::Value GetValue(const std::string& memberName, const Engine::Value& paramater) = 0;
};

} // namespace ZqPlugins
