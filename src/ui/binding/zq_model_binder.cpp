/*
 * Keeps a binder's infos in step with one model. A model set directly wins over the registry's,
 * which is looked up by ModelType on each request and not stored. A change of model pushes the
 * current value of each named member through its info's action, while later messages reach only
 * the infos that want their name. Both paths stop while the binder is disabled.
 */
#include "ui/binding/zq_model_binder.h"

#include "runtime/console.h"
#include "scene/scene_object.h"
#include "ui/binding/object_registor.h"

namespace ZqPlugins {

const Engine::Type& ZqBindingContext::BindingBaseType() const {
    return Engine::TypeOf<IObservableModel>();
}

Engine::Ref<IObservableModel> ZqModelBinder::RegistModel() const {
    const Engine::Ref<ObjectRegistorEntry>& models = ObjectRegistor::ModelObjsResistor();
    return models ? models->GetInstance(ModelType).As<IObservableModel>() : nullptr;
}

Engine::Ref<IObservableModel> ZqModelBinder::Model() const {
    return _model ? _model : RegistModel();
}

void ZqModelBinder::InitModel() {
    if (const Engine::Ref<IObservableModel> model = Model()) {
        // Removing first keeps a repeated call from subscribing the handler twice.
        model->RemoveObserver(_handler);
        model->AddObserver(_handler);
    }
}

void ZqModelBinder::OnCreate() {
    ZqBindingContext::OnCreate();
    InitModel();
}

void ZqModelBinder::OnFirstFrame() {
    ZqBindingContext::OnFirstFrame();
    // A model set directly had its values pushed by SetModel; the registry's model gets its first
    // push here.
    if (!_model && RegistModel()) {
        OnModelChanged();
    }
}

void ZqModelBinder::SetModel(Engine::Ref<IObservableModel> model) {
    if (model == _model) {
        return;
    }
    // Asked before the new model is stored, so the handler also leaves the registry's model when
    // none was set.
    if (const Engine::Ref<IObservableModel> old = Model()) {
        old->RemoveObserver(_handler);
    }
    BeforeModelChanged();
    _model = std::move(model);
    if (sceneObject().ActiveSelf()) {
        if (_model) {
            _model->AddObserver(_handler);
        }
    } else {
        Engine::Console::Log("ObserverList binding false for " + sceneObject().Name());
    }
    OnModelChanged();
}

Engine::Value ZqModelBinder::GetValue(const std::string& memberName) {
    const Engine::Ref<IObservableModel> model = Model();
    return model ? model->GetValue(memberName) : Engine::Value();
}

const std::vector<Engine::Ref<BindingInfo>>& ZqModelBinder::GetBindingInfos() {
    // Listing waits for the first use, because the derived class supplies the infos through a
    // virtual call.
    if (_infoCache.empty()) {
        RegisterBindingInfos();
    }
    return _infoCache;
}

void ZqModelBinder::ListBindingInfos(std::vector<Engine::Ref<BindingInfo>> infos) {
    // The static list is overwritten by the next binder that lists its infos; the copy keeps this
    // binder's own.
    bindingLst = std::move(infos);
    _infoCache = bindingLst;
}

void ZqModelBinder::OnModelChanged() {
    if (!Enabled()) {
        return;
    }
    for (const Engine::Ref<BindingInfo>& info : GetBindingInfos()) {
        if (!info->MemberName.empty() && info->Action) {
            info->Action(GetValue(info->MemberName));
        }
    }
}

void ZqModelBinder::OnBindingMessage(const Engine::Ref<ObservableMessage>& message) {
    if (!Enabled() || !message) {
        return;
    }
    for (const Engine::Ref<BindingInfo>& info : GetBindingInfos()) {
        if (info->Wants(message->Name)) {
            info->Action(message->Value);
        }
    }
}

void ZqModelBinder::OnTeardown() {
    if (const Engine::Ref<IObservableModel> model = Model()) {
        // The handler identifies the subscription, so it must be removed from the model before it
        // is cleared.
        model->RemoveObserver(_handler);
    }
    _handler = nullptr;
    ZqBindingContext::OnTeardown();
}

} // namespace ZqPlugins
