#include "core/utils/text/coding_utils.h"

#include "runtime/errors.h"
#include "runtime/text.h"

#include <iconv.h>

#include <cerrno>

namespace ZqFrame {
namespace {

Engine::Bytes Convert(const Engine::Bytes& input, const char* from, const char* to) {
    const iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw Engine::InvalidOperationError(std::string("No conversion from ") + from + " to " + to + ".");
    }
    Engine::Bytes output(input.size() * 2 + 16);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(input.data()));
    std::size_t inLeft = input.size();
    std::size_t written = 0;
    while (true) {
        char* out = reinterpret_cast<char*>(output.data()) + written;
        std::size_t outLeft = output.size() - written;
        const std::size_t outcome = iconv(converter, inLeft ? &in : nullptr, &inLeft, &out, &outLeft);
        written = output.size() - outLeft;
        if (outcome != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno != E2BIG) {
            iconv_close(converter);
            throw Engine::FormatError(std::string("The bytes are not valid ") + from + ".");
        }
        output.resize(output.size() * 2);
    }
    iconv_close(converter);
    output.resize(written);
    return output;
}

} // namespace

std::string CodingUtils::ConvertToUTF8(std::string_view unicodeString) {
    return Engine::Utf16::ToUtf8(Engine::Utf16::FromUtf8(unicodeString));
}

Engine::Bytes CodingUtils::GBK2UTF8(const Engine::Bytes& bytesGBK) {
    return Convert(bytesGBK, "GBK", "UTF-8");
}

Engine::Bytes CodingUtils::UTF82GBK(const Engine::Bytes& bytesUTF8) {
    return Convert(bytesUTF8, "UTF-8", "GBK");
}

} // namespace ZqFrame
