#include "core/utils/text/string_helper.h"

#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/text.h"

#include <locale>

namespace ZqFrame {

Engine::Bytes StringHelper::HexToBytes(std::string_view hexString) {
    if (hexString.size() % 2 != 0) {
        throw Engine::ArgumentError(
            Engine::Format("The binary key cannot have an odd number of digits: {0}", hexString));
    }
    Engine::Bytes bytes;
    for (std::size_t i = 0; i < hexString.size(); i += 2) {
        const int high = Engine::HexDigitValue(hexString[i]);
        const int low = Engine::HexDigitValue(hexString[i + 1]);
        if (high < 0 || low < 0) {
            throw Engine::FormatError("\"" + std::string(hexString.substr(i, 2)) +
                                      "\" is not a hexadecimal byte.");
        }
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

std::string StringHelper::Fmt(std::string_view text, Engine::Params<Engine::Value> args) {
    return Engine::FormatValues(text, args);
}

std::string StringHelper::ListToString(const std::vector<Engine::Value>& list) {
    std::string text;
    for (const Engine::Value& element : list) {
        text += element.ToString() + ",";
    }
    return text;
}

int StringHelper::CompareTo(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) {
        return a == b ? 0 : (a ? 1 : -1);
    }
    // The locale's collation compares the whole texts, also past a zero character inside them.
    const auto& collation = std::use_facet<std::collate<char>>(std::locale());
    const int order = collation.compare(a->data(), a->data() + a->size(), b->data(), b->data() + b->size());
    return (order > 0) - (order < 0);
}

} // namespace ZqFrame
