/*
 * Reads class names and base classes out of the compiler's run-time type information, as the
 * Itanium C++ ABI lays it out.
 */
#include "runtime/abi.h"

#include "runtime/text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine::Abi {

std::string DottedName(const std::type_info& type) {
    // The demangler allocates with `malloc`, hence `std::free`; if it fails, the mangled name is
    // used.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    const std::string qualified = Replace(name ? name.get() : type.name(), "(anonymous namespace)::", "");
    return Replace(qualified, "::", ".");
}

std::vector<const std::type_info*> DirectBases(const std::type_info& type) {
    std::vector<const std::type_info*> bases;
    // This kind means one public, non-virtual base, so no access check is needed. A class without
    // bases matches neither branch and gives an empty list.
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
        bases.push_back(single->__base_type);
    } else if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        const abi::__base_class_type_info* entries = several->__base_info;
        for (unsigned i = 0; i < several->__base_count; ++i) {
            if (entries[i].__is_public_p()) {
                bases.push_back(entries[i].__base_type);
            }
        }
    }
    return bases;
}

} // namespace Engine::Abi
