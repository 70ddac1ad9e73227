#include "script_interop/reflection_probe.h"

#include "runtime/errors.h"

namespace Testing::Reflected {

bool Tool::TryParse(const std::string& text, int& value) {
    value = static_cast<int>(text.size());
    return !text.empty();
}

std::string Tool::Join(std::string_view first, const Engine::Value& middle, std::string_view last) {
    return std::string(first) + "|" + middle.ToString() + "|" + std::string(last);
}

std::string Tool::Fragile(int) const {
    ++FragileRuns;
    throw Engine::InvalidOperationError("fragile");
}

} // namespace Testing::Reflected
