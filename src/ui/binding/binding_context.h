#pragma once

#include "ui/binding/binding_base.h"
#include "ui/binding/cammand_binders.h"

namespace ZqPlugins {

/// Holds one model and one command provider for the binders that it lists: it hands them the model and
/// relays every change the model announces.
class ZQ_CLASS BindingContext : public Engine::ScriptBehaviour, public IBindingElement {
public:
    /// The model's class: namespace, full and short name. Rewritten whenever a model of another class is set.
    std::string ModelNamespace;
    std::string ModelFullName;
    std::string ModelType;
    /// The command provider's class.
    std::string CmdFullName;
    std::string CmdTypeName;
    /// Entries may be empty or destroyed.
    std::vector<Engine::Weak<BindingBase>> BinderLst;
    /// The command binders of `BinderLst`, found when the context is created.
    ZQ_TRANSIENT std::vector<Engine::Weak<CammandBinder>> CmdBinderLst;

    ZQ_PROPERTY Engine::Ref<IObservableModel> Model() const override { return _BindingModel; }
    ZQ_PROPERTY void SetModel(Engine::Ref<IObservableModel> model) override;
    ZQ_PROPERTY Engine::Ref<ICammandProvider> CmdProvider() const { return _CmdProvider; }
    /// Each command binder trades the old provider's command of its name for the new one's.
    ZQ_PROPERTY void SetCmdProvider(Engine::Ref<ICammandProvider> provider);
    ZQ_PROPERTY Engine::TypeRef DataType() const { return _dataType; }
    ZQ_PROPERTY void SetDataType(Engine::TypeRef type);
    ZQ_PROPERTY Engine::TypeRef CmdType() const { return _cmdType; }
    ZQ_PROPERTY void SetCmdType(Engine::TypeRef type);

    /// The script modules, by name: the first parts of the registered types' namespaces. Those whose name
    /// holds "Editor" are left out, and so are their classes below.
    ZQ_PROPERTY static const std::vector<std::string>& Assemblies();
    /// The registered classes that are models or command providers, by short name, and their namespaces.
    ZQ_PROPERTY static const std::vector<Engine::TypeRef>& ModelTypes();
    ZQ_PROPERTY static const std::vector<std::string>& NameSpaces();
    /// The model class named by `ModelFullName`, or none.
    Engine::TypeRef GetDataType() const;
    /// The provider class named by `CmdFullName`, or none.
    Engine::TypeRef GetCmdType() const;

    /// The observer that it adds to its model.
    void RelayBindingUpdate(const Engine::Ref<ObservableMessage>& message);
    void OnBindingMessage(const Engine::Ref<ObservableMessage>&) override {}

protected:
    void OnCreate() override;
    void OnTeardown() override;

private:
    std::vector<Engine::Ref<BindingBase>> LiveBinders() const;

    Engine::TypeRef _dataType;
    Engine::TypeRef _cmdType;
    Engine::Ref<IObservableModel> _BindingModel;
    Engine::Ref<ICammandProvider> _CmdProvider;
    /// Holds the context weakly, so that a context that never came to life is still freed.
    ObservableMessageHandler _relay = Relay(Engine::Weak<BindingContext>(this));

    static ObservableMessageHandler Relay(Engine::Weak<BindingContext> self) {
        return ObservableMessageHandler([self](Engine::Ref<ObservableMessage> message) {
            if (const Engine::Ref<BindingContext> context = self.Lock()) {
                context->RelayBindingUpdate(message);
            }
        });
    }
    /// What each command binder was given, to take back when the provider changes.
    std::vector<std::pair<Engine::Weak<CammandBinder>, Cammand>> _givenCommands;
};

} // namespace ZqPlugins
