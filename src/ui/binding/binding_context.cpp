/*
 * Distributes one model and one command provider to a list of binders, and indexes the registered
 * types that can fill either role. Setting a model moves the context's one observer from the old
 * model to the new, and the changes it announces then pass through that observer to the binders
 * still alive. Commands go only to the command binders picked out at creation, so creation has to
 * come before the provider is set.
 */
#include "ui/binding/binding_context.h"

#include <algorithm>
#include <set>

namespace ZqPlugins {
namespace {

struct ClassLists {
    std::vector<std::string> modules;
    std::vector<Engine::TypeRef> types;
    std::vector<std::string> namespaces;
};

/// The script module that a type belongs to: the first part of its namespace; empty for the global one.
std::string ModuleOf(const Engine::Type& type) {
    // "Game.Ui.Panels" gives "Game". Without a dot, `find` returns `npos` and the whole namespace
    // comes back.
    const std::string space = type.Namespace();
    return space.substr(0, space.find('.'));
}

bool IsEditorModule(const std::string& module) {
    return module.find("Editor") != std::string::npos;
}

bool IsBindable(const Engine::Type& type) {
    const bool bindable =
        type.IsA(Engine::TypeOf<IObservableModel>()) || type.IsA(Engine::TypeOf<ICammandProvider>());
    return bindable && !type.IsInterface() && !IsEditorModule(ModuleOf(type));
}

const ClassLists& Lists() {
    // Built on the first call and then kept, so a type registered after that does not appear in
    // the lists.
    static const ClassLists lists = [] {
        ClassLists made;
        std::set<std::string> modules;
        std::set<std::string> namespaces;
        for (const Engine::Type* type : Engine::Type::All()) {
            const std::string module = ModuleOf(*type);
            if (!module.empty() && !IsEditorModule(module)) {
                modules.insert(module);
            }
            if (IsBindable(*type)) {
                made.types.emplace_back(type);
                namespaces.insert(type->Namespace());
            }
        }
        made.modules.assign(modules.begin(), modules.end());
        // The sets already give modules and namespaces sorted and without duplicates. Types are
        // sorted by short name here, and the stable sort keeps those that share one in the order
        // they were registered in.
        std::ranges::stable_sort(made.types, {}, [](const Engine::TypeRef& type) { return type->Name(); });
        made.namespaces.assign(namespaces.begin(), namespaces.end());
        return made;
    }();
    return lists;
}

Engine::TypeRef FindClass(const std::string& fullName, const Engine::Type& kind) {
    for (const Engine::TypeRef& type : Lists().types) {
        // The kind is checked along with the name, so the full name of a class that is only a
        // command provider is not accepted as a model class.
        if (type->FullName() == fullName && type->IsA(kind)) {
            return type;
        }
    }
    return nullptr;
}

// The caller must rule out null first. A reference cast has no empty result: a model that is not
// an `Engine::Object` makes it throw `std::bad_cast`.
const Engine::Type& ClassOf(const Engine::Ref<IObservableModel>& model) {
    return dynamic_cast<const Engine::Object&>(*model).GetType();
}

} // namespace

const std::vector<std::string>& BindingContext::Assemblies() {
    return Lists().modules;
}

const std::vector<Engine::TypeRef>& BindingContext::ModelTypes() {
    return Lists().types;
}

const std::vector<std::string>& BindingContext::NameSpaces() {
    return Lists().namespaces;
}

Engine::TypeRef BindingContext::GetDataType() const {
    return FindClass(ModelFullName, Engine::TypeOf<IObservableModel>());
}

Engine::TypeRef BindingContext::GetCmdType() const {
    return FindClass(CmdFullName, Engine::TypeOf<ICammandProvider>());
}

void BindingContext::SetDataType(Engine::TypeRef type) {
    // None clears only the held type. The name strings keep their last values, so `GetDataType`
    // can still find the class by name.
    if (!type || type == _dataType) {
        _dataType = std::move(type);
        return;
    }
    _dataType = std::move(type);
    ModelType = _dataType->Name();
    ModelFullName = _dataType->FullName();
    ModelNamespace = _dataType->Namespace();
}

void BindingContext::SetCmdType(Engine::TypeRef type) {
    if (!type || type == _cmdType) {
        _cmdType = std::move(type);
        return;
    }
    _cmdType = std::move(type);
    CmdTypeName = _cmdType->Name();
    CmdFullName = _cmdType->FullName();
}

// Takes strong references before any binder is called, so a binder that edits `BinderLst` in
// response does not disturb the caller's loop.
std::vector<Engine::Ref<BindingBase>> BindingContext::LiveBinders() const {
    std::vector<Engine::Ref<BindingBase>> live;
    for (const Engine::Weak<BindingBase>& binder : BinderLst) {
        if (Engine::Ref<BindingBase> held = binder.Lock()) {
            live.push_back(std::move(held));
        }
    }
    return live;
}

void BindingContext::SetModel(Engine::Ref<IObservableModel> model) {
    // The old model is let go even when the same one is set again. `BindingBase::SetModel` ignores
    // a model it already holds, so passing through null is what makes the binders push their
    // values afresh.
    if (_BindingModel) {
        _BindingModel->RemoveObserver(_relay);
        for (const Engine::Ref<BindingBase>& binder : LiveBinders()) {
            binder->SetModel(nullptr);
        }
    }
    _BindingModel = std::move(model);
    if (!_BindingModel) {
        return;
    }
    SetDataType(Engine::TypeRef(&ClassOf(_BindingModel)));
    // Observing starts before the hand-out, so a change announced while the binders are being
    // filled still reaches those that already have the model.
    _BindingModel->AddObserver(_relay);
    for (const Engine::Ref<BindingBase>& binder : LiveBinders()) {
        binder->SetModel(_BindingModel);
    }
}

void BindingContext::OnCreate() {
    CmdBinderLst.clear();
    for (const Engine::Ref<BindingBase>& binder : LiveBinders()) {
        if (const Engine::Ref<CammandBinder> command = binder.As<CammandBinder>()) {
            CmdBinderLst.emplace_back(command);
        }
    }
}

void BindingContext::SetCmdProvider(Engine::Ref<ICammandProvider> provider) {
    // The exchange empties the record, so the new provider starts with a fresh one. Removal uses
    // the stored command and not a new lookup, so it does not depend on the binder's present
    // command name.
    for (const auto& [binder, command] : std::exchange(_givenCommands, {})) {
        if (const Engine::Ref<CammandBinder> held = binder.Lock()) {
            held->CmdHandler -= command;
        }
    }
    _CmdProvider = std::move(provider);
    if (_CmdProvider) {
        for (const Engine::Weak<CammandBinder>& binder : CmdBinderLst) {
            const Engine::Ref<CammandBinder> held = binder.Lock();
            const Cammand command = held ? CammandsExt::GetCammand(_CmdProvider, held->Cammand()) : Cammand();
            // A dead binder was given an empty command above, so `held` is valid wherever this
            // test passes.
            if (command) {
                held->CmdHandler += command;
                _givenCommands.emplace_back(held, command);
            }
        }
    }
    // A null provider fails the cast, so the command class and its names stay those of the last
    // provider.
    if (const auto* object = dynamic_cast<const Engine::Object*>(_CmdProvider.Get())) {
        SetCmdType(Engine::TypeRef(&object->GetType()));
    }
}

void BindingContext::RelayBindingUpdate(const Engine::Ref<ObservableMessage>& message) {
    for (const Engine::Ref<BindingBase>& binder : LiveBinders()) {
        binder->OnBindingMessage(message);
    }
}

void BindingContext::OnTeardown() {
    // Removal needs the same handler that was added, so `_relay` is dropped only afterwards.
    if (_BindingModel) {
        _BindingModel->RemoveObserver(_relay);
    }
    _relay = nullptr;
}

} // namespace ZqPlugins
