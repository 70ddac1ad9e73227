#include "ui/binding/object_registor.h"

#include "reflect/type_of.h"
#include "ui/binding/i_cammand_provider.h"
#include "ui/binding/object_regist_attribute.h"

namespace ZqPlugins {
namespace {

Engine::Ref<ObjectRegistorEntry>& CommandTable() {
    static Engine::Ref<ObjectRegistorEntry> table =
        Engine::New<ObjectRegistorEntry>(Engine::TypeOf<ICammandProvider>());
    return table;
}

} // namespace

const Engine::Ref<ObjectRegistorEntry>& ObjectRegistor::CmdObjsResistor() {
    return CommandTable();
}

void ObjectRegistor::SetCmdObjsResistor(Engine::Ref<ObjectRegistorEntry> entry) {
    CommandTable() = std::move(entry);
}

bool ObjectRegistor::IsMarked(const Engine::Object& obj) {
    return dynamic_cast<const ObjectRegistAttribute*>(&obj) != nullptr;
}

} // namespace ZqPlugins
