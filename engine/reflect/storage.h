#pragma once

#include "runtime/numbers.h"
#include "runtime/value.h"

#include <cstddef>
#include <cstdint>

/// Access to values whose type is only known at run time.
namespace Engine {

/// Room for one value of any type, on the stack where it fits.
class Slot {
public:
    Slot() {}
    explicit Slot(const Type& type) { Emplace(type); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() {
        if (_type) {
            Destroy();
        }
    }

    /// Makes a default value in an empty slot and answers its address.
    void* Emplace(const Type& type);

    void* Address() const { return _address; }

private:
    void Destroy();

    const Type* _type = nullptr;
    void* _address;
    alignas(void*) std::byte _room[48];
};

/// A number truncated for an integer type of any width, whose value is then the low bytes of this.
inline std::int64_t TruncateForWidth(double number, bool isSigned) {
    return !isSigned && number > 0 ? static_cast<std::int64_t>(TruncateTo<std::uint64_t>(number))
                                   : TruncateTo<std::int64_t>(number);
}

/// The magnitude that an integer of this many bytes stays below: 2 to the power of its value bits.
constexpr double IntegerLimit(std::size_t size, bool isSigned) {
    const int bits = static_cast<int>(size) * 8 - (isSigned ? 1 : 0);
    return bits < 64 ? static_cast<double>(std::uint64_t{1} << bits) : 18446744073709551616.0;
}

/// For integer and enumeration types of any width.
std::int64_t LoadInteger(const Type& type, const void* address);
void StoreInteger(const Type& type, void* address, std::int64_t number);
void StoreInteger(const Type& type, void* address, double number, NumberRule rule);

/// For `Ref` and `Weak` types. The object must be of the type that they point at, or null.
Object* LoadReference(const Type& type, const void* address);
void StoreReference(const Type& type, void* address, Object* object);

void ResetToDefault(const Type& type, void* address);

/// Gives a list `count` default elements. An array of fixed length must already have that many.
void ResetList(const Type& type, void* address, std::size_t count);

/// True when two delegate types differ in their tags at most.
bool HaveSameSignature(const Type& a, const Type& b);

} // namespace Engine
