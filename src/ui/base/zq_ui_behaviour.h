#pragma once

#include "reflect/type_of.h"
#include "ui/base/game_object_list.h"
#include "ui/base/ui_object_attribute.h"
#include "ui/base/zq_regist_behaviour.h"
#include "ui/binding/i_observable_model.h"

namespace ZqFrame {

/// The base of the toolkit's UI components. When it is created it fills its marked properties with the
/// objects of those names below it; it also finds children by name or path anywhere below an object.
class ZQ_CLASS ZqUIBehaviour : public ZqRegistBehaviour, public IUIObjectProperties {
public:
    /// Set once it has bound its own properties.
    ZQ_PROPERTY bool propertyInited() const { return _propertyInited; }

    /// Its marked properties. None here; a subclass lists its own and those of its bases.
    ZQ_NATIVE std::span<const UIObjectProperty> MarkedProperties() const override { return {}; }

    /// Binds its marked properties from its own object, once.
    void InitObjectProperty();
    /// Binds the owner's marked properties from the objects below `root`, every time it is called: through
    /// the `GameObjectList` on `root` when there is one, else through the hierarchy. Names that are not found
    /// leave their properties as they were.
    static void InitObjectProperty(const Engine::Ref<Engine::Object>& owner,
                                   const Engine::Ref<Engine::SceneObject>& root);
    /// The list pass of the binding. An empty list binds nothing.
    static void AssignGameObjectProperty(const Engine::Ref<Engine::Object>& owner,
                                         const Engine::Ref<GameObjectList>& list);
    /// The hierarchy pass of the binding.
    static void AssignGameObjectProperty(const Engine::Ref<Engine::Object>& owner,
                                         const Engine::Ref<Engine::SceneObject>& root);

    /// The first live entry of that exact name, in list order.
    static Engine::Ref<Engine::SceneObject>
    FindGameObjectByName(const std::string& name, const std::vector<Engine::Weak<Engine::SceneObject>>& list);
    /// Depth first below `root`, which is never matched itself: at each level the direct child or relative
    /// path comes before any descent, and an earlier child's whole subtree before a later child.
    static Engine::Ref<Engine::Transform> FindTransform(const Engine::Ref<Engine::Transform>& root,
                                                        const std::string& name);

    Engine::Ref<Engine::SceneObject> GetChild(const std::string& name) const;
    static Engine::Ref<Engine::SceneObject> GetChild(const Engine::Ref<Engine::Transform>& root,
                                                     const std::string& name);
    /// The found child's component of the type. Empty when there is no child or it lacks one.
    Engine::Ref<Engine::Component> GetChildComponent(const std::string& name, const Engine::Type& type) const;
    static Engine::Ref<Engine::Component> GetChildComponent(const Engine::Ref<Engine::Transform>& root,
                                                            const std::string& name,
                                                            const Engine::Type& type);

    template <class T>
    Engine::Ref<T> GetChildComponent(const std::string& name) const {
        return GetChildComponent(name, Engine::TypeOf<T>()).template As<T>();
    }

    /// Gives the model to every self-binding binder below, inactive ones included, that wants its class.
    void SetBindersModel(const Engine::Ref<ZqPlugins::IObservableModel>& model);

    /// Whether the binder's model name is the full name of the model's class or of one of its bases. The
    /// root object class never matches.
    static bool IsSameModel(const std::string& binderModelName, const Engine::Type& modelClass);

protected:
    void OnCreate() override;

private:
    bool _propertyInited = false;
};

} // namespace ZqFrame
