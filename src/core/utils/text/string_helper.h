#pragma once

#include "runtime/bytes.h"
#include "runtime/containers.h"
#include "runtime/value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZqFrame {

/// Encodings, hexadecimal keys and comparisons of texts.
class ZQ_CLASS StringHelper {
public:
    /// The platform's default encoding, which is UTF-8.
    static Engine::Bytes ToBytes(std::string_view str) { return Engine::ToBytes(str); }
    static Engine::Bytes ToByteArray(std::string_view str) { return Engine::ToBytes(str); }
    static Engine::Bytes ToUtf8(std::string_view str) { return Engine::ToBytes(str); }

    /// Two digits of either case a byte. An odd count throws `ArgumentError`, a non-digit `FormatError`.
    static Engine::Bytes HexToBytes(std::string_view hexString);

    static std::string Fmt(std::string_view text, Engine::Params<Engine::Value> args);

    /// Each element followed by ",", the last one too.
    static std::string ListToString(const std::vector<Engine::Value>& list);
    static std::string MessageToStr(const Engine::Value& message) { return message.ToString(); }

    /// A missing text sorts first; present ones by the locale's collation.
    static int CompareTo(const std::optional<std::string>& a, const std::optional<std::string>& b);
};

} // namespace ZqFrame
