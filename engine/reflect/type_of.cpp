/*
 * Builds the entries whose code need not be repeated for each template argument, along with those
 * of a few fixed types. Each function makes a new entry every time it is called; the static in
 * `TypeOf` keeps that to one for each C++ type. References, events and untagged delegates get no
 * name and are known by their kind and element.
 */
#include "reflect/type_of.h"

#include "runtime/abi.h"
#include "runtime/steps.h"
#include "runtime/value.h"

namespace Engine::Detail {
namespace {

std::string NumberName(const TypeShape& shape) {
    switch (shape.kind) {
    case TypeKind::Bool:
        return "Boolean";
    case TypeKind::Float:
        return "Single";
    case TypeKind::Double:
        return "Double";
    default:
        // The size is in bytes and must be set before: a signed shape of size 4 gives "Int32", an
        // unsigned one of size 1 "UInt8".
        return (shape.isSigned ? "Int" : "UInt") + std::to_string(shape.size * 8);
    }
}

/// "Game.OnScore" for a pointer to Game::OnScoreTag.
std::string NameFromTag(const std::type_info& tagPointer) {
    const std::string name = Abi::DottedName(tagPointer);
    // Cuts at the last "Tag", which also drops what follows it, so "Game.TagListTag" becomes
    // "Game.TagList". Without a "Tag" the name stays whole.
    return name.substr(0, name.rfind("Tag"));
}

} // namespace

Type& MakeNumberType(const TypeShape& shape, bool isCharacter) {
    // `char16_t` would otherwise be named "UInt16", like any unsigned number of two bytes.
    return Type::Make(shape, "Runtime." + (isCharacter ? "Char" : NumberName(shape)));
}

Type& MakeReferenceType(TypeKind kind, const Type& target) {
    const TypeShape shape = {.kind = kind, .element = &target};
    // Size and operations come from the base class, whatever the target, so `Ref<T>` and `Weak<T>`
    // must add no data of their own.
    return Type::Make(kind == TypeKind::Ref ? ValueShape<RefBase>(shape) : ValueShape<WeakBase>(shape));
}

Type& MakeDelegateType(std::span<const Parameter> signature, const Type* untagged,
                       const std::type_info& tagPointer) {
    const TypeShape shape = {.kind = TypeKind::Delegate, .element = untagged, .signature = signature};
    // Without an untagged twin the delegate has no tag itself, and `tagPointer` is not read.
    return Type::Make(ValueShape<DelegateBase>(shape), untagged ? NameFromTag(tagPointer) : "");
}

Type& MakeEventType(const Type& delegate) {
    return Type::Make(ValueShape<EventBase>({.kind = TypeKind::Event, .element = &delegate}));
}

Type& TypeMaker<void>::Make() {
    // Void has no values to construct or copy, so it skips `ValueShape` and its size stays 0.
    return Type::Make({.kind = TypeKind::Void, .isTrivial = true}, "Runtime.Void");
}

Type& TypeMaker<std::string>::Make() {
    return Type::Make(ValueShape<std::string>({.kind = TypeKind::String}), "Runtime.String");
}

Type& TypeMaker<std::string_view>::Make() {
    // Shares its name with `std::string`, so tell the two apart by kind.
    return Type::Make(ValueShape<std::string_view>({.kind = TypeKind::StringView}), "Runtime.String");
}

Type& TypeMaker<Bytes>::Make() {
    return Type::Make(ValueShape<Bytes>({.kind = TypeKind::Bytes}), "Runtime.Bytes");
}

Type& TypeMaker<Value>::Make() {
    return Type::Make(ValueShape<Value>({.kind = TypeKind::Any}), "Runtime.Value");
}

Type& TypeMaker<Steps>::Make() {
    // Described as a reference to an enumerator, but with an entry of its own: its address differs
    // from that of `TypeOf<Ref<Enumerator>>()`.
    return MakeReferenceType(TypeKind::Ref, TypeOf<Enumerator>());
}

} // namespace Engine::Detail
