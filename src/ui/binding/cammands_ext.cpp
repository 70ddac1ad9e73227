/*
 * Turns a command name into a callable by matching the provider's marks, finding the marked method
 * through reflection and wrapping it in a delegate.
 */
#include "ui/binding/cammands_ext.h"

#include "runtime/value.h"
#include "ui/binding/reflection_ext.h"

namespace ZqPlugins {

Cammand CammandsExt::GetCammand(const Engine::Ref<ICammandProvider>& cmdProvider, const std::string& cmd) {
    const auto* object = dynamic_cast<Engine::Object*>(cmdProvider.Get());
    if (!object) {
        return {};
    }
    for (const CmdAttribute& mark : cmdProvider->CommandMarks()) {
        if (mark.CmdName != cmd) {
            continue;
        }
        const Engine::Member* member = ReflectionExt::GetRuntimeMember(object->GetType(), mark.MethodName);
        // A matching mark that names no method ends the search; later marks of the same name are
        // not tried.
        if (!member || member->Kind() != Engine::MemberKind::Method) {
            return {};
        }
        // Held weakly, so a stored command does not keep its provider alive and does nothing once
        // that is gone.
        const Engine::Weak<Engine::Object> target(const_cast<Engine::Object*>(object));
        return Cammand([target, member] {
            if (const Engine::Ref<Engine::Object> provider = target.Lock()) {
                ReflectionExt::GetMemberValue(*member, Engine::Value(provider));
            }
        });
    }
    return {};
}

} // namespace ZqPlugins
