#pragma once

#include <bit>
#include <cstddef>
#include <string>
#include <typeinfo>
#include <vector>

/// The three things we ask of the Itanium C++ ABI, which Linux and Android share.
namespace Engine::Abi {

/// "Game.Ui.Panel" for Game::Ui::Panel.
std::string DottedName(const std::type_info& type);

std::vector<const std::type_info*> DirectBases(const std::type_info& type);

/// The function that a call of the virtual `method` on `object` would run.
template <class Class, class Method>
const void* VirtualTarget(const Class& object, Method Class::* method) {
    struct MethodPointer {
        std::size_t slot;
        std::ptrdiff_t adjustment;
    };
    const std::size_t index = std::bit_cast<MethodPointer>(method).slot / sizeof(void*);
    const void* const* table = *reinterpret_cast<const void* const* const*>(&object);
    return table[index];
}

} // namespace Engine::Abi
