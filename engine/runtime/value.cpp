/*
 * Moves values between typed memory, described by a `Type`, and the variant inside `Value`. `Load`
 * picks the variant's alternative from the kind of the type, and `Store` goes the other way,
 * converting where the kinds differ. Scalars and text are held directly, while records, lists and
 * maps are wrapped in new objects. Numeric targets share `ConvertToNumber`, and object values go
 * through `TryStoreObject`. Conversions that are not possible end in an exception. Equality and
 * hashing are kept in step, so values can serve as hash keys.
 */
#include "runtime/value.h"

#include "reflect/storage.h"
#include "runtime/boxes.h"
#include "runtime/format.h"
#include "runtime/text.h"

namespace Engine {
namespace {

// The caller must have checked the kind of the type first, as the cast itself checks nothing.
template <class T>
T& ValueAt(void* address) {
    return *static_cast<T*>(address);
}

template <class T>
const T& ValueAt(const void* address) {
    return *static_cast<const T*>(address);
}

// Where several entries share a number the first one names it. A number without an entry is
// written in decimal digits.
std::string EnumName(EnumValue value) {
    for (const EnumEntry& entry : value.type->EnumEntries()) {
        if (entry.number == value.number) {
            return std::string(entry.name);
        }
    }
    return std::to_string(value.number);
}

} // namespace

void Value::ThrowCannotConvert(const Type& type) const {
    throw InvalidCastError("Cannot convert " + (IsNil() ? "nil" : GetType().FullName()) + " to " +
                           type.FullName() + ".");
}

bool Value::AsBool() const {
    if (!IsBool()) {
        ThrowCannotConvert(TypeOf<bool>());
    }
    return std::get<bool>(_content);
}

// Integers beyond 2^53 may be rounded here, which is why `StoreInteger` avoids this path for
// 64-bit targets.
double Value::AsNumber() const {
    if (!IsNumber()) {
        ThrowCannotConvert(TypeOf<double>());
    }
    if (IsInteger()) {
        return static_cast<double>(std::get<std::int64_t>(_content));
    }
    return IsFloat() ? std::get<float>(_content) : std::get<double>(_content);
}

const std::string& Value::AsString() const {
    if (!IsString()) {
        ThrowCannotConvert(TypeOf<std::string>());
    }
    return std::get<std::string>(_content);
}

// There is no target type to name here, so the message is its own instead of that of
// `ThrowCannotConvert`.
EnumValue Value::AsEnum() const {
    if (!IsEnum()) {
        throw InvalidCastError("The value is not of an enumeration.");
    }
    return std::get<EnumValue>(_content);
}

const Type& Value::GetType() const {
    return std::visit(
        []<class T>(const T& content) -> const Type& {
            if constexpr (std::is_same_v<T, std::monostate>) {
                return TypeOf<void>();
            } else if constexpr (std::is_same_v<T, EnumValue>) {
                return *content.type;
            } else if constexpr (std::is_same_v<T, Ref<Object>>) {
                // `Stored()` still reaches an object that has been destroyed, where `->` would
                // throw. `ToString`, `Hash` and the comparison rely on the same.
                return content.Stored()->GetType();
            } else {
                return TypeOf<T>();
            }
        },
        _content);
}

std::string Value::ToString() const {
    return std::visit(
        []<class T>(const T& content) -> std::string {
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                return content ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(content);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return content;
            } else if constexpr (std::is_same_v<T, EnumValue>) {
                return EnumName(content);
            } else if constexpr (std::is_same_v<T, Ref<Object>>) {
                return content.Stored()->ToString();
            } else {
                // Only `float` and `double` get this far.
                return FormatValue(content, {});
            }
        },
        _content);
}

bool Value::operator==(const Value& other) const {
    // Only numbers held in different alternatives are compared as doubles, so integer 1 equals
    // 1.0. Two integers fall through to the last line and are compared exactly.
    if (IsNumber() && other.IsNumber() && _content.index() != other._content.index()) {
        return AsNumber() == other.AsNumber();
    }
    if (IsObject() && other.IsObject()) {
        const Object* mine = std::get<Ref<Object>>(_content).Stored();
        const Object* theirs = std::get<Ref<Object>>(other._content).Stored();
        // The identity test spares the virtual call and makes an object equal to itself whatever
        // `SameAs` says.
        return mine == theirs || mine->SameAs(*theirs);
    }
    return _content == other._content;
}

// Equal values must hash alike, so each number is hashed as a double: integer 1 and 1.0 are equal
// and share a hash. Enumeration values of different types may collide, though they are unequal.
// Nil and booleans use the index of their alternative, so true and false share the hash 1.
std::size_t Value::Hash() const {
    if (IsNumber()) {
        return std::hash<double>()(AsNumber());
    }
    if (IsString()) {
        return std::hash<std::string>()(AsString());
    }
    if (IsEnum()) {
        return static_cast<std::size_t>(AsEnum().number);
    }
    return IsObject() ? std::get<Ref<Object>>(_content).Stored()->Hash() : _content.index();
}

Value Value::Load(const Type& type, const void* address) {
    switch (type.Kind()) {
    case TypeKind::Void:
        return {};
    case TypeKind::Bool:
        return ValueAt<bool>(address);
    case TypeKind::Integer:
        return LoadInteger(type, address);
    case TypeKind::Float:
        return ValueAt<float>(address);
    case TypeKind::Double:
        return ValueAt<double>(address);
    case TypeKind::String:
        return ValueAt<std::string>(address);
    case TypeKind::StringView:
        return ValueAt<std::string_view>(address);
    case TypeKind::Bytes:
        return AsText(ValueAt<Bytes>(address));
    case TypeKind::Enum:
        // An enumeration is read as an integer of its own size and keeps its type, which
        // `EnumName` and `Store` need later.
        return EnumValue{&type, LoadInteger(type, address)};
    case TypeKind::Record:
        return New<Box>(type, address);
    case TypeKind::Class:
    case TypeKind::Interface:
        return type.Shape().toObject(const_cast<void*>(address));
    case TypeKind::Ref:
    case TypeKind::Weak:
        return LoadReference(type, address);
    case TypeKind::Optional: {
        // An optional is handled as a list of at most one element: its element 0 is loaded when
        // present, and an empty one becomes nil.
        const ListOperations& optional = *type.Shape().list;
        return optional.count(address) ? Load(type.Element(), optional.at(const_cast<void*>(address), 0))
                                       : Value();
    }
    case TypeKind::List:
        return New<List>(type, address);
    case TypeKind::Map:
        return New<Map>(type, address);
    case TypeKind::Delegate: {
        const Ref<Callable>& callable = ValueAt<DelegateBase>(address).GetCallable();
        // An empty delegate has no callable to tag with the type, and its null reference turns
        // into nil.
        if (callable) {
            callable->SetDelegateType(type);
        }
        return callable;
    }
    case TypeKind::Any:
        return ValueAt<Value>(address);
    default:
        throw InvalidCastError(type.FullName() + " cannot be read as a value.");
    }
}

// `type` serves only the error message. Booleans count as 1 and 0 and enumeration values as their
// number. Text must be a number as a whole, so "12px" is a `FormatError`, while an object or nil
// is an `InvalidCastError`.
double Value::ConvertToNumber(const Type& type) const {
    if (IsNumber()) {
        return AsNumber();
    }
    if (IsBool()) {
        return AsBool() ? 1 : 0;
    }
    if (IsEnum()) {
        return static_cast<double>(AsEnum().number);
    }
    if (!IsString()) {
        ThrowCannotConvert(type);
    }
    if (const auto number = ParseNumber<double>(AsString())) {
        return *number;
    }
    throw FormatError("\"" + AsString() + "\" is not a number.");
}

void Value::StoreInteger(const Type& type, void* address, NumberRule rule) const {
    // A double would lose the low digits of a 64-bit number.
    if (type.Shape().size == sizeof(std::int64_t)) {
        if (IsInteger()) {
            return Engine::StoreInteger(type, address, std::get<std::int64_t>(_content));
        }
        // The text "9007199254740993" is kept exactly here, where a double would make it end in 2.
        // Text such as "1.5" does not parse as an integer and goes on to the line below, where
        // `rule` settles its fraction.
        if (const auto exact = IsString() ? ParseNumber<std::int64_t>(AsString()) : std::nullopt) {
            return Engine::StoreInteger(type, address, *exact);
        }
    }
    // The qualifier is needed because this member hides the free function of the same name.
    Engine::StoreInteger(type, address, ConvertToNumber(type), rule);
}

// Must be called only while the value holds an object. The direct matches, a reference to a
// fitting class and a delegate of the same signature, come first. Whatever is left, including each
// record, list or map target, depends on the object being an `IConvertible`.
bool Value::TryStoreObject(const Type& type, void* address, NumberRule rule) const {
    Object* object = std::get<Ref<Object>>(_content).Stored();
    const Type& actual = object->GetType();
    if ((type.Kind() == TypeKind::Ref || type.Kind() == TypeKind::Weak) && actual.IsA(type.Element())) {
        StoreReference(type, address, object);
        return true;
    }
    // The kind of the object's type is what justifies the unchecked cast to `Callable` below.
    if (type.Kind() == TypeKind::Delegate && actual.Kind() == TypeKind::Delegate &&
        HaveSameSignature(type, actual)) {
        ValueAt<DelegateBase>(address) = DelegateBase(static_cast<Callable*>(object));
        return true;
    }
    auto* convertible = dynamic_cast<IConvertible*>(object);
    return convertible && convertible->TryStore(type, address, rule);
}

void Value::Store(const Type& type, void* address, NumberRule rule) const {
    if (type.Kind() == TypeKind::Void) {
        return;
    }
    // Handled before the switch, so no case below has to deal with nil.
    if (IsNil()) {
        return ResetToDefault(type, address);
    }

    switch (type.Kind()) {
    case TypeKind::Any:
        ValueAt<Value>(address) = *this;
        return;
    case TypeKind::Bool:
        ValueAt<bool>(address) = ConvertToNumber(type) != 0;
        return;
    case TypeKind::Enum:
        // A value of another enumeration is refused even if its number would fit. Plain numbers
        // and numeric text go on to be stored as integers.
        if (IsEnum() && AsEnum().type != &type) {
            ThrowCannotConvert(type);
        }
        [[fallthrough]];
    case TypeKind::Integer:
        return StoreInteger(type, address, rule);
    case TypeKind::Float:
        ValueAt<float>(address) = static_cast<float>(ConvertToNumber(type));
        return;
    case TypeKind::Double:
        ValueAt<double>(address) = ConvertToNumber(type);
        return;
    case TypeKind::String:
        // `ToString` would accept an object too, so it is refused here rather than silently turned
        // into its description.
        if (IsObject()) {
            ThrowCannotConvert(type);
        }
        ValueAt<std::string>(address) = ToString();
        return;
    case TypeKind::StringView:
        // Takes text only, with no conversion: converted text would be a temporary, and the view
        // would outlive it.
        ValueAt<std::string_view>(address) = AsString();
        return;
    case TypeKind::Bytes:
        ValueAt<Bytes>(address) = ToBytes(AsString());
        return;
    case TypeKind::Optional:
        // The element has to exist before `at` can give its address. The value is then converted
        // to the element's type by the same rules.
        ResetList(type, address, 1);
        return Store(type.Element(), type.Shape().list->at(address, 0), rule);
    default:
        if (!IsObject() || !TryStoreObject(type, address, rule)) {
            ThrowCannotConvert(type);
        }
    }
}

} // namespace Engine
