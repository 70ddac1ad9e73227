#pragma once

#include "reflect/markers.h"

#include <string>

namespace ZqFrame {

/// Base64, and the payload scramble: a keyless disguise of a text that the server undoes by position. It
/// hides a payload from a glance and protects nothing.
class ZQ_CLASS Crypto {
public:
    static std::string encodeBase64(const std::string& text);
    /// Throws `FormatError` for text that is not Base64.
    static std::string decodeBase64(const std::string& text);

    /// `len` digits and ASCII letters; empty for less than 1.
    static std::string randomKey(int len);

    /// The Base64 of the data with 16 random characters before its middle and one after its first
    /// character. Throws `RangeError` for empty data, which has no middle.
    static std::string encryptHttpData(const std::string& data);
    /// Throws `FormatError` for text that the scramble did not make.
    static std::string decryptHttpData(const std::string& data);
};

} // namespace ZqFrame
