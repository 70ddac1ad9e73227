/*
 * Feeds model values to a binder's infos by two routes. A new model or a refresh reads each bound
 * member and passes it to that info's action, while a change message brings its own value and the
 * model is not read. Both routes do nothing without a model or while the binder is disabled, and
 * both walk the same cached infos.
 */
#include "ui/binding/binding_base.h"

#include "runtime/console.h"
#include "runtime/format.h"
#include "scene/scene_object.h"

namespace ZqPlugins {
namespace {

std::string TextOf(const Engine::Ref<IObservableModel>& model) {
    const Engine::Object* object = dynamic_cast<const Engine::Object*>(model.Get());
    return object ? object->ToString() : "null";
}

} // namespace

void BindingBase::SetModel(Engine::Ref<IObservableModel> model) {
    if (model == _model) {
        return;
    }
    if (DebugMode) {
        Engine::Console::Log(
            Engine::Format("{0}:{1}: SetModel : {2}", InstanceId(), sceneObject().Name(), TextOf(model)));
    }
    // This hook runs while the old model is still in place, and the push below needs the new one,
    // so the three steps must keep their order.
    BeforeModelChanged();
    _model = std::move(model);
    OnModelChanged();
}

Engine::Value BindingBase::GetValue(const std::string& memberName) {
    if (!_model) {
        Engine::Console::LogWarning("Model is null ! " + sceneObject().Name() + " " + GetType().Name());
        return {};
    }
    return _model->GetValue(memberName);
}

const std::vector<Engine::Ref<BindingInfo>>& BindingBase::GetBindingInfos() {
    if (!_infoCache) {
        // Nothing resets the cache, so what the first call collects serves for the binder's whole
        // life.
        _infoCache = CollectBindingInfos(*this);
    }
    return *_infoCache;
}

void BindingBase::OnModelChanged() {
    // Clearing the model pushes nothing, so the actions are not told of it. A model set while the
    // binder is disabled is kept but not pushed; `OnBindingRefresh` can push it later.
    if (!_model || !Enabled()) {
        return;
    }
    for (const Engine::Ref<BindingInfo>& info : GetBindingInfos()) {
        if (!info->MemberName.empty() && info->Action) {
            info->Action(GetValue(info->MemberName));
        }
    }
}

void BindingBase::OnBindingMessage(const Engine::Ref<ObservableMessage>& message) {
    if (!_model || !Enabled() || !message) {
        return;
    }
    for (const Engine::Ref<BindingInfo>& info : GetBindingInfos()) {
        if (info->Wants(message->Name)) {
            info->Action(message->Value);
        }
    }
}

void BindingBase::OnActivate() {
    if (DebugMode) {
        Engine::Console::Log(Engine::Format("{0}:{1}: OnActivate", InstanceId(), sceneObject().Name()));
    }
}

void BindingBase::OnDeactivate() {
    if (DebugMode && !_isApplicationQuit) {
        Engine::Console::Log(Engine::Format("{0}:{1}: OnDeactivate", InstanceId(), sceneObject().Name()));
    }
}

void BindingBase::DebugInfo() {
    Engine::Console::Log("Model   : " + TextOf(_model));
    Engine::Console::Log("Bindings");
    for (const Engine::Ref<BindingInfo>& info : GetBindingInfos()) {
        Engine::Console::Log("Member : " + info->MemberName + ", " + info->BindingName);
    }
}

} // namespace ZqPlugins
