#pragma once

#include "reflect/markers.h"
#include "runtime/bytes.h"

#include <string>
#include <string_view>

namespace ZqFrame {

/// Conversions between UTF-8 and the GBK code page of older Chinese servers and files.
class ZQ_CLASS CodingUtils {
public:
    /// Malformed sequences and lone surrogates come back as U+FFFD.
    static std::string ConvertToUTF8(std::string_view unicodeString);

    /// A byte sequence that the source encoding does not allow throws `FormatError`.
    static Engine::Bytes GBK2UTF8(const Engine::Bytes& bytesGBK);
    static Engine::Bytes UTF82GBK(const Engine::Bytes& bytesUTF8);
};

} // namespace ZqFrame
