/*
 * Holds two process-wide registry tables, one for command providers and one for observable models,
 * as function-local statics that are built on first use.
 */
#include "ui/binding/object_registor.h"

#include "reflect/type_of.h"
#include "ui/binding/i_cammand_provider.h"
#include "ui/binding/object_regist_attribute.h"
#include "ui/binding/observable_object.h"

namespace ZqPlugins {
namespace {

// Returned by non-const reference so that the setter can swap the table in place.
Engine::Ref<ObjectRegistorEntry>& CommandTable() {
    static Engine::Ref<ObjectRegistorEntry> table =
        Engine::New<ObjectRegistorEntry>(Engine::TypeOf<ICammandProvider>());
    return table;
}

Engine::Ref<ObjectRegistorEntry>& ModelTable() {
    static Engine::Ref<ObjectRegistorEntry> table =
        Engine::New<ObjectRegistorEntry>(Engine::TypeOf<ObservableObject>());
    return table;
}

} // namespace

const Engine::Ref<ObjectRegistorEntry>& ObjectRegistor::ModelObjsResistor() {
    return ModelTable();
}

void ObjectRegistor::SetModelObjsResistor(Engine::Ref<ObjectRegistorEntry> entry) {
    ModelTable() = std::move(entry);
}

const Engine::Ref<ObjectRegistorEntry>& ObjectRegistor::CmdObjsResistor() {
    return CommandTable();
}

// The table's initializer runs only once, so after a null is set here the getter keeps returning
// null; callers must test for it, as `ZqCammandBinder::Execute` does.
void ObjectRegistor::SetCmdObjsResistor(Engine::Ref<ObjectRegistorEntry> entry) {
    CommandTable() = std::move(entry);
}

bool ObjectRegistor::IsMarked(const Engine::Object& obj) {
    return dynamic_cast<const ObjectRegistAttribute*>(&obj) != nullptr;
}

} // namespace ZqPlugins
