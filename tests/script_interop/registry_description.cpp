#include "script_interop/registry_description.h"

#include "reflect/type_of.h"
#include "scene/component.h"
#include "scene/scene_object.h"

#include <sstream>

namespace Testing {

using namespace Engine;

const Type& Unwrapped(const Type& type) {
    switch (type.Kind()) {
    case TypeKind::Ref:
    case TypeKind::Weak:
    case TypeKind::Optional:
        return Unwrapped(type.Element());
    default:
        return type;
    }
}

std::string Describe(const Type& wrapped) {
    const Type& type = Unwrapped(wrapped);
    switch (type.Kind()) {
    case TypeKind::Bool:
        return "{k='b'}";
    case TypeKind::Integer:
    case TypeKind::Float:
    case TypeKind::Double:
        return "{k='n'}";
    case TypeKind::String:
    case TypeKind::StringView:
    case TypeKind::Bytes:
        return "{k='s'}";
    case TypeKind::Enum:
        return "{k='e'}";
    case TypeKind::Record:
        return "{k='r',t='" + type.FullName() + "'}";
    case TypeKind::Class:
    case TypeKind::Interface:
        if (&type == &TypeOf<Type>()) {
            return "{k='y'}";
        }
        return "{k='o',t='" + type.FullName() + "'}";
    case TypeKind::List:
        return "{k='l',e=" + Describe(type.Element()) + "}";
    case TypeKind::Map:
        return "{k='m'}";
    case TypeKind::Delegate:
    case TypeKind::Event:
        return "{k='f'}";
    default:
        return "{k='a'}";
    }
}

std::string DescribeMember(const Member& member) {
    std::ostringstream text;
    text << "{name='" << member.Name() << "',kind=" << static_cast<int>(member.Kind())
         << ",static=" << (member.IsStatic() ? "true" : "false")
         << ",write=" << (member.CanWrite() ? "true" : "false") << ",value=" << Describe(member.ValueType())
         << ",overloads={";
    for (const Ref<Method>& overload : member.Overloads()) {
        text << "{";
        for (const Parameter& parameter : overload->Parameters()) {
            text << Describe(*parameter.type) << ",";
        }
        text << "},";
    }
    text << "}}";
    return text.str();
}

Ref<Object> MakeInstance(const Type& type) {
    if (type.Kind() != TypeKind::Class || !type.IsRegistered()) {
        return nullptr;
    }
    try {
        if (type.IsA(TypeOf<Component>())) {
            return New<SceneObject>("Walk " + type.Name())->AddComponent(type);
        }
        if (type.Constructors().empty()) {
            return nullptr;
        }
        return type.CreateInstance();
    } catch (const std::exception&) {
        return nullptr;
    }
}

Value DefaultRecord(const Type& type) {
    std::vector<std::max_align_t> place(type.Shape().size / sizeof(std::max_align_t) + 1);
    type.Shape().construct(place.data());
    Value value = Value::Load(type, place.data());
    type.Shape().destroy(place.data());
    return value;
}

} // namespace Testing
