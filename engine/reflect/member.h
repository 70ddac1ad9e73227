#pragma once

#include "runtime/value.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;

namespace Engine {

/// One overload of a method or constructor, or one side of a property.
class ZQ_CLASS ZQ_NAME("Runtime.Reflection.Method") Method final : public Object {
public:
    /// `arguments` point at one value per parameter. `result` points at a default value to assign to or,
    /// for a result that is a reference, at a pointer that receives its address.
    using Stub = void (*)(void* self, void** arguments, void* result);
    /// A call straight from the Lua stack, with the parameters' own types, which the Lua binding tries before
    /// its general path. The object, for a method that takes one, is at `first`, and the arguments follow it.
    /// Answers how many values it pushed, or a negative number to leave the call to the general path. It
    /// reads what it takes as the general path does under `rule`.
    using LuaEntry = int (*)(lua_State* lua, const Method& method, int first, NumberRule rule);
    /// A whole C function for calls of this method alone, with the object, if any, at position 1. It is
    /// pushed with two upvalues, which it reads only when it declines: the method or the property that it
    /// serves, and the C function of the general path, which then takes the call. A record's constructor has
    /// one too, which the Lua binding pushes as `Lua::Typed::NewRecord` describes.
    using LuaFunction = int (*)(lua_State* lua);
    /// The C function of a leaf member for the Lua compiler's own road, and the kinds of the values that it
    /// takes and gives, as `Lua::Fast` spells them. Null for any other member.
    struct ZQ_NATIVE FastCall {
        const void* function = nullptr;
        const char* kinds = nullptr;
    };
    struct ZQ_NATIVE LuaCalls {
        LuaEntry entry = nullptr;
        LuaFunction function = nullptr;
        FastCall fast = {};
    };

    static constexpr int MaxParameters = 16;

    ZQ_PROPERTY std::string_view Name() const { return _name; }
    ZQ_PROPERTY const Type& DeclaringType() const { return *_declaringType; }
    /// Constructors count as static: they take no object.
    ZQ_PROPERTY bool IsStatic() const { return _isStatic; }

    /// "Result Name(Parameter, Parameter)".
    std::string ToString() const override;

    /// Calls it with converted arguments. `target` is ignored by a static method.
    ZQ_NATIVE Value Call(const Value& target, std::span<const Value> arguments) const;

    ZQ_NATIVE const Parameter& Result() const { return _signature[0]; }
    ZQ_NATIVE std::span<const Parameter> Parameters() const { return _signature.subspan(1); }
    /// The last parameter is a `Params`.
    ZQ_NATIVE bool IsVariadic() const { return _isVariadic; }
    /// A shorter form of the overload before it, whose default arguments fill in the rest.
    ZQ_NATIVE bool UsesDefaults() const { return _usesDefaults; }
    ZQ_NATIVE bool HasSameParameters(const Method& other) const;

    ZQ_NATIVE void Invoke(void* self, void** arguments, void* result) const {
        _stub(self, arguments, result);
    }

    /// Null when no typed call was generated for it.
    ZQ_NATIVE LuaEntry TypedLuaEntry() const { return _lua.entry; }
    ZQ_NATIVE LuaFunction TypedLuaFunction() const { return _lua.function; }
    ZQ_NATIVE const FastCall& FastLuaCall() const { return _lua.fast; }

private:
    friend class TypeBuilder;

    Method() = default;

    std::string_view _name;
    const Type* _declaringType = nullptr;
    std::span<const Parameter> _signature;
    Stub _stub = nullptr;
    LuaCalls _lua;
    bool _isStatic = false;
    bool _isVariadic = false;
    bool _usesDefaults = false;
};

enum class ZQ_ENUM ZQ_NAME("Runtime.Reflection.MemberKind") MemberKind{
    Constructor = 1, Event = 2, Field = 4, Method = 8, Property = 16, NestedType = 128,
};

/// Everything that a type declares under one name.
class ZQ_CLASS ZQ_NAME("Runtime.Reflection.Member") Member final : public Object {
public:
    using Locator = void* (*)(void* self);
    /// The leaf calls that read and write a field of an object, where it has them.
    struct ZQ_NATIVE FastSides {
        Method::FastCall read;
        Method::FastCall write;
    };

    ZQ_PROPERTY std::string_view Name() const { return _name; }
    ZQ_PROPERTY MemberKind Kind() const { return _kind; }
    ZQ_PROPERTY const Type& DeclaringType() const { return *_declaringType; }
    /// The type of a field, event or property, or the nested type itself. Void for a method.
    ZQ_PROPERTY const Type& ValueType() const { return *_valueType; }
    ZQ_PROPERTY bool IsStatic() const { return _isStatic; }
    ZQ_PROPERTY bool CanRead() const { return _locate || _getter; }
    ZQ_PROPERTY bool CanWrite() const { return (_locate && !_isConst) || _setter; }

    std::string ToString() const override { return DeclaringType().FullName() + "." + std::string(_name); }

    /// Reads or writes a field or property. `target` is ignored by a static member.
    ZQ_NATIVE Value GetValue(const Value& target) const;
    ZQ_NATIVE void SetValue(const Value& target, const Value& value) const;

    /// False for a marked private field.
    ZQ_NATIVE bool IsPublic() const { return _isPublic; }
    /// A field or event that each object has and that is neither constant nor transient.
    ZQ_NATIVE bool IsStoredPerObject() const { return _locate && !_isStatic && !_isConst && !_isTransient; }
    /// Where a field or event lies in an object of the declaring type.
    ZQ_NATIVE void* AddressIn(void* self) const { return _locate(self); }
    ZQ_NATIVE const FastSides& FastLuaCalls() const { return _fast; }

    ZQ_NATIVE std::span<const Ref<Method>> Overloads() const { return _overloads; }
    /// Null unless it is a property with that side.
    ZQ_NATIVE const Method* Getter() const { return _getter.Stored(); }
    ZQ_NATIVE const Method* Setter() const { return _setter.Stored(); }

private:
    friend class TypeBuilder;

    Member() = default;

    std::string_view _name;
    MemberKind _kind = MemberKind::Field;
    const Type* _declaringType = nullptr;
    const Type* _valueType = nullptr;
    Locator _locate = nullptr;
    FastSides _fast;
    std::vector<Ref<Method>> _overloads;
    Ref<Method> _getter;
    Ref<Method> _setter;
    bool _isStatic = false;
    bool _isPublic = true;
    bool _isConst = false;
    bool _isTransient = false;
};

/// The address that members of `type` take as their object. Throws unless `value` is of that type.
void* SelfAddress(const Type& type, const Value& value);

/// The public field or property of this name, here or in a base, even where a nested type of the same name
/// comes first: the type is the class's, the variable its objects'. Null when there is none.
const Member* FindVariable(const Type& type, std::string_view name);

/// The overload that a call by name with one argument means: the first that can take the argument, else the
/// one without parameters. Null when there is none.
const Method* FindOverload(const Type& type, std::string_view name, const Value& argument);

/// Calls that overload on `target`, and answers whether there was one.
bool CallByName(Object& target, std::string_view name, const Value& argument);

} // namespace Engine
