/*
 * Turns dynamically typed values into calls and field accesses on native objects. A lookup by name
 * yields a Method or Member. Method::Call then resolves the object with SelfAddress, converts the
 * arguments into temporary slots, runs the stub and loads the result back into a Value. GetValue
 * and SetValue go through an accessor method where there is one and otherwise straight to the
 * field's memory.
 */
#include "reflect/member.h"

#include "reflect/storage.h"
#include "runtime/boxes.h"
#include "runtime/text.h"

#include <algorithm>

namespace Engine {
namespace {

// A check by kind alone, made before anything is converted. An integer parameter accepts 2.5, and
// a list parameter accepts an object of whatever class, so the conversion in Method::Call may
// still refuse the value.
bool CanTake(const Type& type, const Value& value) {
    switch (type.Kind()) {
    case TypeKind::Any:
        return true;
    case TypeKind::Bool:
        return value.IsBool();
    case TypeKind::Integer:
    case TypeKind::Float:
    case TypeKind::Double:
        return value.IsNumber();
    case TypeKind::String:
    case TypeKind::StringView:
    case TypeKind::Bytes:
        return value.IsString() || value.IsNil();
    case TypeKind::Optional:
    case TypeKind::Ref:
    case TypeKind::Weak:
        return value.IsNil() || CanTake(type.Element(), value);
    case TypeKind::List:
    case TypeKind::Map:
    case TypeKind::Delegate:
        return value.IsNil() || value.IsObject();
    default:
        return value.GetType().IsA(type);
    }
}

} // namespace

void* SelfAddress(const Type& type, const Value& value) {
    Object* object = value.AsObject().Stored();
    if (!object) {
        throw NullReferenceError("An object of " + type.FullName() + " is needed.");
    }
    if (!object->GetType().IsA(type)) {
        throw InvalidCastError("Cannot use " + object->GetType().FullName() + " as " + type.FullName() + ".");
    }
    // An object may lie at another address as `type` than as Object, so its shape converts the
    // pointer. A value that is no object itself travels in a Box, and its address is that of the
    // content.
    return type.IsObject() ? type.Shape().fromObject(object) : static_cast<Box*>(object)->Address();
}

const Member* FindVariable(const Type& type, std::string_view name) {
    for (TypeRef owner = &type; owner; owner = owner->BaseType()) {
        // The nearest class is searched first, so a variable there hides one of the same name in a
        // base. Marked private fields are passed over.
        for (const Ref<Member>& member : owner->Members()) {
            const bool isVariable =
                member->Kind() == MemberKind::Field || member->Kind() == MemberKind::Property;
            if (isVariable && member->IsPublic() && member->Name() == name) {
                return member.Get();
            }
        }
    }
    return nullptr;
}

const Method* FindOverload(const Type& type, std::string_view name, const Value& argument) {
    const Method* withoutParameters = nullptr;
    for (const Method* method : type.FindMethods(name)) {
        const auto parameters = method->Parameters();
        if (parameters.size() == 1 && CanTake(*parameters[0].type, argument)) {
            return method;
        }
        if (parameters.empty()) {
            // Only remembered, since a later overload may still take the argument. With overloads
            // for no parameter and for one number, a number picks the second and a string the
            // first.
            withoutParameters = method;
        }
    }
    return withoutParameters;
}

bool CallByName(Object& target, std::string_view name, const Value& argument) {
    const Method* method = FindOverload(target.GetType(), name, argument);
    if (method) {
        // FindOverload returns methods with one parameter or none, so the span covers the argument
        // or is empty, and the count check in Call holds.
        method->Call(target, {&argument, method->Parameters().size()});
    }
    return method != nullptr;
}

std::string Method::ToString() const {
    std::vector<std::string> parameters;
    for (const Parameter& parameter : Parameters()) {
        parameters.push_back(parameter.type->Name());
    }
    return Result().type->Name() + " " + std::string(_name) + "(" + Join(parameters, ", ") + ")";
}

bool Method::HasSameParameters(const Method& other) const {
    // The result type is not compared, so an override that returns another type still counts as
    // the same method in Type::FindMethods.
    return _isStatic == other._isStatic &&
           std::ranges::equal(Parameters(), other.Parameters(), {}, &Parameter::type, &Parameter::type);
}

Value Method::Call(const Value& target, std::span<const Value> arguments) const {
    if (arguments.size() != Parameters().size()) {
        throw ArgumentError("Wrong number of arguments for " + ToString() + ".");
    }
    void* self = _isStatic ? nullptr : SelfAddress(DeclaringType(), target);

    Slot slots[MaxParameters];
    void* addresses[MaxParameters];
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Type& type = *Parameters()[i].type;
        if (type.IsObject()) {
            // An object is passed by its own address, without a copy. Nil therefore throws here,
            // before the method runs.
            addresses[i] = SelfAddress(type, arguments[i]);
        } else {
            addresses[i] = slots[i].Emplace(type);
            arguments[i].Store(type, addresses[i]);
        }
    }

    const Type& resultType = *Result().type;
    Slot returned;
    void* result = nullptr;
    if (Result().passing == Parameter::ByValue && resultType.Kind() != TypeKind::Void) {
        result = returned.Emplace(resultType);
        Invoke(self, addresses, result);
    } else {
        // For a result by reference the stub writes an address into `result`, hence the pointer to
        // the pointer.
        Invoke(self, addresses, &result);
    }
    // Loads while the slots are still alive, because a returned reference may point into one of
    // the arguments.
    return Value::Load(resultType, result);
}

Value Member::GetValue(const Value& target) const {
    if (_getter) {
        return _getter->Call(target, {});
    }
    if (!_locate) {
        throw InvalidOperationError(ToString() + " cannot be read.");
    }
    return Value::Load(ValueType(), _locate(_isStatic ? nullptr : SelfAddress(DeclaringType(), target)));
}

void Member::SetValue(const Value& target, const Value& value) const {
    if (!CanWrite()) {
        throw InvalidOperationError(ToString() + " cannot be written.");
    }
    if (_setter) {
        _setter->Call(target, {&value, 1});
    } else {
        // CanWrite has passed and there is no setter, so `_locate` is set and the field is not
        // constant.
        value.Store(ValueType(), _locate(_isStatic ? nullptr : SelfAddress(DeclaringType(), target)));
    }
}

} // namespace Engine
