/*
 * Fills the member lists of one type while its description runs. The Add functions find or create
 * a `Member` by kind and name, so calls that repeat a name meet in one entry: overloads gather in
 * a list, and a getter and a setter share one property. Entries keep the order in which their
 * names first came.
 */
#include "reflect/type_builder.h"

namespace Engine {

// Kind and name together are the key, so a method and a field of the same name stay apart. `flags`
// count only when the member is created; a later call leaves `_isStatic` as it was.
Member& TypeBuilder::FindOrAdd(MemberKind kind, std::string_view name, unsigned flags) {
    for (const Ref<Member>& member : _type._members) {
        if (member->_name == name && member->_kind == kind) {
            return *member;
        }
    }
    Member& member = *_type._members.emplace_back(Own(new Member));
    member._name = name;
    member._kind = kind;
    member._declaringType = &_type;
    // Methods and constructors keep void here, while fields, accessors and nested types replace it
    // after this returns.
    member._valueType = &TypeOf<void>();
    member._isStatic = flags & Static;
    return member;
}

Ref<Method> TypeBuilder::MakeMethod(std::string_view name, unsigned flags, Signature signature,
                                    Method::Stub stub, Method::LuaCalls lua) const {
    Ref<Method> method = Own(new Method);
    method->_name = name;
    method->_declaringType = &_type;
    method->_signature = signature;
    method->_stub = stub;
    method->_lua = lua;
    method->_isStatic = flags & Static;
    method->_usesDefaults = flags & UsesDefaults;
    // Entry 0 is the result, so a size above 1 means that there is a parameter and `back()` is the
    // last one. With no parameters, `back()` would be the result.
    method->_isVariadic = signature.size() > 1 && signature.back().type->Shape().isVariadic;
    return method;
}

void TypeBuilder::AddOverload(MemberKind kind, std::string_view name, unsigned flags, Signature signature,
                              Method::Stub stub, Method::LuaCalls lua) {
    FindOrAdd(kind, name, flags)._overloads.push_back(MakeMethod(name, flags, signature, stub, lua));
}

void TypeBuilder::AddAccessor(std::string_view name, unsigned flags, Signature signature, Method::Stub stub,
                              Method::LuaCalls lua) {
    Member& property = FindOrAdd(MemberKind::Property, name, flags);
    const bool isGetter = signature.size() == 1;
    (isGetter ? property._getter : property._setter) = MakeMethod(name, flags, signature, stub, lua);
    // For a getter `back()` is the result, for a setter the new value. A setter gives the type
    // only while there is no getter, so the getter's type wins in either order of calls.
    if (isGetter || !property._getter) {
        property._valueType = signature.back().type;
    }
}

void TypeBuilder::AddField(std::string_view name, unsigned flags, const Type& type, Member::Locator locate,
                           Member::FastSides fast) {
    // Events differ from fields only in kind; both are reached through the same locator.
    Member& field =
        FindOrAdd(type.Kind() == TypeKind::Event ? MemberKind::Event : MemberKind::Field, name, flags);
    field._valueType = &type;
    field._locate = locate;
    field._fast = fast;
    field._isPublic = !(flags & Private);
    field._isConst = flags & Const;
    field._isTransient = flags & Transient;
}

void TypeBuilder::AddNestedType(std::string_view name, const Type& type) {
    FindOrAdd(MemberKind::NestedType, name, Static)._valueType = &type;
}

void TypeBuilder::SetEnumEntries(std::initializer_list<EnumEntry> entries) {
    // Replaces the whole list. The names are copied as views, so their text must live as long as
    // the type.
    _type._enumEntries = entries;
}

} // namespace Engine
