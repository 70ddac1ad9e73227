/*
 * Ties registry membership to the component's life: creation registers it once the base has run,
 * and teardown takes it out before the base does. One flag pairs the two, so teardown does nothing
 * for a component that never got in.
 */
#include "ui/base/zq_regist_behaviour.h"

#include "ui/binding/object_registor.h"

namespace ZqFrame {

using ZqPlugins::ObjectRegistor;

void ZqRegistBehaviour::RegisterToObjectRegistor() {
    const Engine::Ref<ZqPlugins::ObjectRegistorEntry>& registry = ObjectRegistor::CmdObjsResistor();
    if (!ObjectRegistor::IsMarked(*this) || !registry) {
        return;
    }
    registry->AddInstance(Engine::Ref<Engine::Object>(this));
    _registerState = true;
}

void ZqRegistBehaviour::UnRegisterFromObjectRegistor() {
    const Engine::Ref<ZqPlugins::ObjectRegistorEntry>& registry = ObjectRegistor::CmdObjsResistor();
    if (!_registerState || !ObjectRegistor::IsMarked(*this) || !registry) {
        return;
    }
    // Cleared before the call, so that unregistering again, by hand or from teardown, returns
    // early.
    _registerState = false;
    registry->RemoveInstance(Engine::Ref<Engine::Object>(this));
}

void ZqRegistBehaviour::OnCreate() {
    ZqBehaviour::OnCreate();
    RegisterToObjectRegistor();
}

void ZqRegistBehaviour::OnTeardown() {
    UnRegisterFromObjectRegistor();
    ZqBehaviour::OnTeardown();
}

} // namespace ZqFrame
