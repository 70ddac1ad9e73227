/*
 * Makes, reads and writes values through a bare address, guided by the TypeShape of their type.
 * Slot owns one temporary value and picks inline or heap room for it. The load and store functions
 * work on memory that the caller owns and that must already hold a value of the given type.
 */
#include "reflect/storage.h"

#include <bit>
#include <cstring>

namespace Engine {

static_assert(std::endian::native == std::endian::little,
              "Integers of any width are accessed by their low bytes.");

void* Slot::Emplace(const Type& type) {
    const TypeShape& shape = type.Shape();
    if (!shape.construct) {
        throw InvalidOperationError("A value of " + type.FullName() + " cannot be made.");
    }
    // A value of 48 bytes still fits inline, while one of 49 goes to the heap.
    _address = shape.size <= sizeof _room ? _room : operator new(shape.size);
    shape.construct(_address);
    // Set only after construction, because the destructor takes a set type to mean that there is a
    // value to destroy.
    _type = &type;
    return _address;
}

void Slot::Destroy() {
    if (!_type->Shape().isTrivial) {
        _type->Shape().destroy(_address);
    }
    if (_address != _room) {
        operator delete(_address);
    }
}

namespace {

template <class Signed>
std::int64_t LoadAs(const void* address, bool isSigned) {
    Signed number;
    std::memcpy(&number, address, sizeof number);
    // Widening keeps the sign only for signed types: the byte 0xFF gives -1 when signed and 255
    // when not. An unsigned 64-bit value from 2 to the power of 63 upward comes back negative,
    // with the same bits.
    return isSigned ? std::int64_t{number} : static_cast<std::int64_t>(std::make_unsigned_t<Signed>(number));
}

} // namespace

std::int64_t LoadInteger(const Type& type, const void* address) {
    const bool isSigned = type.Shape().isSigned;
    switch (type.Shape().size) {
    case 1:
        return LoadAs<std::int8_t>(address, isSigned);
    case 2:
        return LoadAs<std::int16_t>(address, isSigned);
    case 4:
        return LoadAs<std::int32_t>(address, isSigned);
    default:
        return LoadAs<std::int64_t>(address, isSigned);
    }
}

void StoreInteger(const Type& type, void* address, std::int64_t number) {
    // Gives the same result as the general copy. The constant size lets the compiler use a single
    // plain store.
    if (type.Shape().size == sizeof(std::int32_t)) {
        std::memcpy(address, &number, sizeof(std::int32_t));
    } else {
        // Copies the low bytes without a range check: 300 stored in one byte becomes 44.
        std::memcpy(address, &number, type.Shape().size);
    }
}

void StoreInteger(const Type& type, void* address, double number, NumberRule rule) {
    const TypeShape& shape = type.Shape();
    if (rule == NumberRule::Round) {
        number = std::nearbyint(number);
        const double limit = IntegerLimit(shape.size, shape.isSigned);
        // Written as a negation so that NaN fails too. For a signed byte the limit is 128: 127.4
        // rounds to 127 and passes, while 128 is refused. Under the other rules the number is
        // truncated with no such check.
        if (!(number >= (shape.isSigned ? -limit : 0.0) && number < limit)) {
            throw RangeError("The value is too large or too small for " + type.FullName() + ".");
        }
    }
    StoreInteger(type, address, TruncateForWidth(number, shape.isSigned));
}

Object* LoadReference(const Type& type, const void* address) {
    return type.Kind() == TypeKind::Ref ? static_cast<const RefBase*>(address)->StoredObject()
                                        : static_cast<const WeakBase*>(address)->StoredObject();
}

void StoreReference(const Type& type, void* address, Object* object) {
    // A reference keeps two pointers, the Object and the same object's address as the element
    // type. Both are null for a null reference.
    void* typed = object ? type.Element().Shape().fromObject(object) : nullptr;
    if (type.Kind() == TypeKind::Ref) {
        *static_cast<RefBase*>(address) = RefBase(object, typed);
    } else {
        *static_cast<WeakBase*>(address) = WeakBase(object, typed);
    }
}

void ResetToDefault(const Type& type, void* address) {
    const Slot blank(type);
    type.Shape().assign(address, blank.Address());
}

void ResetList(const Type& type, void* address, std::size_t count) {
    const ListOperations& list = *type.Shape().list;
    ResetToDefault(type, address);
    // A list without `insert` has a fixed length. Past this check its count equals `count`, so the
    // loop below never calls the missing function.
    if (!list.insert && list.count(address) != count) {
        throw RangeError("The array takes exactly " + std::to_string(list.count(address)) + " elements.");
    }
    for (std::size_t index = list.count(address); index < count; ++index) {
        list.insert(address, index);
    }
}

bool HaveSameSignature(const Type& a, const Type& b) {
    // Compares the arrays by address, not by content, so it relies on equal signatures sharing one
    // array.
    return a.Shape().signature.data() == b.Shape().signature.data();
}

} // namespace Engine
