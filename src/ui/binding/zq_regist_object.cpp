/*
 * Files an object with the command registry after construction, because the mark is checked on the
 * finished object's own class.
 */
#include "ui/binding/zq_regist_object.h"

#include "ui/binding/object_registor.h"

namespace ZqFrame {

void ZqRegistObject::RegisterToObjectRegistor() {
    using ZqPlugins::ObjectRegistor;
    const Engine::Ref<ZqPlugins::ObjectRegistorEntry>& registry = ObjectRegistor::CmdObjsResistor();
    if (registry && ObjectRegistor::IsMarked(*this)) {
        registry->AddInstance(Engine::Ref<Engine::Object>(this));
    }
}

} // namespace ZqFrame
