#pragma once

#include "runtime/object.h"
#include "scene/scene_object.h"

#include <functional>
#include <span>
#include <string>
#include <type_traits>

namespace ZqFrame {

/// The mark of a property that binding fills with a child object found by name: the object itself when the
/// property holds a scene object, else that object's component of the property's type.
class ZQ_CLASS UIObjectAttribute final : public Engine::Object {
public:
    /// A child's name or, in a search of the hierarchy, a relative "a/b" path.
    std::string ObjectName;

    explicit UIObjectAttribute(std::string objectName) : ObjectName(std::move(objectName)) {}
};

/// One marked property of a class: its object name and how a found object is stored in it.
struct UIObjectProperty {
    std::string ObjectName;
    std::function<void(Engine::Object& owner, Engine::SceneObject& found)> Store;
};

/// A class that has marked properties lists them, those of its bases included, in one table made once.
class ZQ_CLASS IUIObjectProperties {
public:
    virtual ~IUIObjectProperties() = default;

    ZQ_NATIVE virtual std::span<const UIObjectProperty> MarkedProperties() const = 0;
};

/// Marks a field of `Owner` that holds a scene object or a component by `Weak`. A component field becomes
/// empty when the found object lacks the component.
template <class Owner, class T>
UIObjectProperty MarkUIObject(std::string objectName, Engine::Weak<T> Owner::* field) {
    return {std::move(objectName), [field](Engine::Object& owner, Engine::SceneObject& found) {
                Owner& self = dynamic_cast<Owner&>(owner);
                if constexpr (std::is_same_v<T, Engine::SceneObject>) {
                    self.*field = Engine::Weak<T>(found);
                } else {
                    self.*field = found.GetComponent<T>();
                }
            }};
}

} // namespace ZqFrame
