/*
 * Collects a binder's binding infos through reflection: it walks the members of the object's
 * run-time class and keeps the set fields whose type is a reference to exactly `BindingInfo`.
 */
#include "ui/binding/binding_info.h"

#include "ui/binding/reflection_ext.h"

namespace ZqPlugins {

std::vector<Engine::Ref<BindingInfo>> CollectBindingInfos(const Engine::Object& binder) {
    std::vector<Engine::Ref<BindingInfo>> infos;
    const Engine::Type& infoType = Engine::TypeOf<BindingInfo>();
    for (const Engine::Member* member : ReflectionExt::GetRuntimeMembers(binder.GetType())) {
        const Engine::Type& type = member->ValueType();
        const bool holdsInfo = type.Kind() == Engine::TypeKind::Ref && &type.Element() == &infoType;
        if (member->Kind() != Engine::MemberKind::Field || !holdsInfo) {
            continue;
        }
        // A field that holds no reference is skipped, so the result can be shorter than the list
        // of such fields.
        if (const Engine::Ref<BindingInfo> info =
                member->GetValue(Engine::Value(binder)).AsObject<BindingInfo>()) {
            infos.push_back(info);
        }
    }
    return infos;
}

} // namespace ZqPlugins
