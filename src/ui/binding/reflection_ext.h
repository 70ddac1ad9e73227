#pragma once

#include "reflect/member.h"
#include "reflect/type.h"
#include "ui/binding/i_cammand_provider.h"

#include <map>
#include <vector>

namespace ZqPlugins {

/// The public members of a class, its own and its bases', found once and kept for the run.
class ZQ_CLASS ReflectionCache final : public Engine::Object {
public:
    ZQ_PROPERTY const Engine::Type& Type() const { return *_type; }
    ZQ_NATIVE const std::vector<const Engine::Member*>& Members() const { return _members; }

    /// Made on the first request for the class.
    static Engine::Ref<ReflectionCache> Get(const Engine::Type& type);
    /// The first member of that exact name, or none.
    ZQ_NATIVE const Engine::Member* GetMember(std::string_view name) const;

    explicit ReflectionCache(const Engine::Type& type);

private:
    const Engine::Type* _type;
    std::vector<const Engine::Member*> _members;
};

/// Member access by name, for binders.
class ZQ_CLASS ReflectionExt {
public:
    ZQ_NATIVE static const std::vector<const Engine::Member*>& GetRuntimeMembers(const Engine::Type& type);
    ZQ_NATIVE static const Engine::Member* GetRuntimeMember(const Engine::Type& type, std::string_view name);

    /// Calls a method without arguments, reads a property or a field; any other kind is a type error.
    ZQ_NATIVE static Engine::Value GetMemberValue(const Engine::Member& member,
                                                  const Engine::Value& instance);
    /// None when the instance's class has no member of that name.
    static Engine::Value GetMemberValue(const Engine::Ref<Engine::Object>& instance,
                                        const std::string& propertyName);
    /// Calls a method, with the value when it takes a parameter; sets a property or a field.
    ZQ_NATIVE static void SetMemberValue(const Engine::Member& member, const Engine::Value& instance,
                                         const Engine::Value& value);
    /// A method's result type, a property's or a field's type; any other kind is a type error.
    ZQ_NATIVE static const Engine::Type& GetMemberType(const Engine::Member& member);
    /// A method's first parameter's type, a property's or a field's type; none otherwise.
    ZQ_NATIVE static const Engine::Type* GetParamaterType(const Engine::Member* member);

    /// Whether the class carries the `ObjectRegist` mark, its bases' included.
    static bool HasAttribute(const Engine::Type& type);
    /// Whether the provider marks the method as a command.
    ZQ_NATIVE static bool HasAttribute(const ICammandProvider& provider, const Engine::Member& member);
    /// The provider's first command mark on the method; none when it has none.
    ZQ_NATIVE static const CmdAttribute* GetAttribute(const ICammandProvider& provider,
                                                      const Engine::Member& member);
    /// The first command mark on the method of that name of the object's class; none when the class has
    /// no such member, or the object is no command provider.
    ZQ_NATIVE static const CmdAttribute* GetAttribute(const Engine::Ref<Engine::Object>& m,
                                                      const std::string& memberName);
    /// The provider's public methods that carry a command mark, in listing order.
    ZQ_NATIVE static std::vector<const Engine::Member*> CmdMembers(const Engine::Object& provider);

    static bool IsEnum(const Engine::Type& type) { return type.IsEnum(); }
    static bool IsAssignable(const Engine::Type& desiredType, const Engine::Value& param) {
        return !param.IsNil() && param.GetType().IsA(desiredType);
    }
};

} // namespace ZqPlugins
