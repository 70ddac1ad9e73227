#pragma once

#include "reflect/type_of.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <variant>

namespace Engine {

/// How a number with a fraction becomes an integer.
enum class NumberRule : std::uint8_t {
    /// The fraction is dropped, and what does not fit wraps.
    Truncate,
    /// Halves go to the even neighbour, and what does not fit is an error.
    Round,
};

struct EnumValue {
    const Type* type;
    std::int64_t number;

    bool operator==(const EnumValue&) const = default;
};

/// A value of any registered type, or none. Records and containers are copied into an object of their own
/// (`Box`, `List`, `Map`), which copies of the value then share.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(std::string text) : _content(std::move(text)) {}
    Value(std::string_view text) : _content(std::string(text)) {}
    Value(const char* text) : _content(std::string(text)) {}
    Value(EnumValue value) : _content(value) {}
    Value(const RefBase& reference) : Value(reference.StoredObject()) {}
    Value(const WeakBase& reference) : Value(reference.StoredObject()) {}
    Value(const Object& object) : Value(&object) {}
    Value(const Object* object) {
        if (object) {
            _content = Ref<Object>(const_cast<Object*>(object));
        }
    }

    template <class T>
        requires std::is_arithmetic_v<T>
    Value(T number) {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            _content = static_cast<std::int64_t>(number);
        } else {
            _content = number;
        }
    }

    template <class T>
        requires std::is_enum_v<T>
    Value(T value) : _content(EnumValue{&TypeOf<T>(), static_cast<std::int64_t>(value)}) {}

    /// Takes any registered type: a record, a container, a delegate, or what the constructors take.
    template <class T>
    static Value From(const T& value) {
        if constexpr (std::is_convertible_v<const T&, Value>) {
            return value;
        } else {
            return Load(TypeOf<T>(), &value);
        }
    }

    bool IsNil() const { return Holds<std::monostate>(); }
    bool IsBool() const { return Holds<bool>(); }
    bool IsInteger() const { return Holds<std::int64_t>(); }
    bool IsFloat() const { return Holds<float>(); }
    bool IsNumber() const { return IsInteger() || IsFloat() || Holds<double>(); }
    bool IsString() const { return Holds<std::string>(); }
    bool IsEnum() const { return Holds<EnumValue>(); }
    bool IsObject() const { return Holds<Ref<Object>>(); }

    /// These throw `InvalidCastError` for a value of another kind.
    bool AsBool() const;
    double AsNumber() const;
    const std::string& AsString() const;
    EnumValue AsEnum() const;

    /// Empty unless the value is an object of class T.
    template <class T = Object>
    Ref<T> AsObject() const {
        const auto* object = std::get_if<Ref<Object>>(&_content);
        return object ? object->As<T>() : nullptr;
    }

    /// Converts to any registered type, or throws. None gives the type's default.
    template <class T>
    T As(NumberRule rule = NumberRule::Round) const {
        T result{};
        Store(TypeOf<T>(), &result, rule);
        return result;
    }

    /// True when it holds a T: a record, an enumeration or a class.
    template <class T>
    bool Is() const {
        return !IsNil() && GetType().IsA(TypeOf<T>());
    }

    const Type& GetType() const;

    /// None reads as empty text, booleans as "True" and "False", enumeration values by name.
    std::string ToString() const;

    /// Numbers are equal by amount, objects by `Object::SameAs`.
    bool operator==(const Value& other) const;
    std::size_t Hash() const;

    /// Copies the value of `type` at `address`.
    static Value Load(const Type& type, const void* address);

    /// Converts to `type` and assigns to the value at `address`. A stored `string_view` points into this
    /// value.
    void Store(const Type& type, void* address, NumberRule rule = NumberRule::Round) const;

private:
    template <class T>
    bool Holds() const {
        return std::holds_alternative<T>(_content);
    }

    double ConvertToNumber(const Type& type) const;
    void StoreInteger(const Type& type, void* address, NumberRule rule) const;
    bool TryStoreObject(const Type& type, void* address, NumberRule rule) const;
    [[noreturn]] void ThrowCannotConvert(const Type& type) const;

    std::variant<std::monostate, bool, std::int64_t, float, double, std::string, EnumValue, Ref<Object>>
        _content;
};

/// An object that can stand for values of other types, as a Lua table can for a list.
class IConvertible {
public:
    virtual ~IConvertible() = default;

    /// Assigns to the value of `type` at `address`, or answers false when it cannot stand for one.
    virtual bool TryStore(const Type& type, void* address, NumberRule rule) = 0;
};

} // namespace Engine

template <>
struct std::hash<Engine::Value> {
    std::size_t operator()(const Engine::Value& value) const { return value.Hash(); }
};
