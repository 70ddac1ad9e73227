/*
 * Reads and writes bytes in memory at one shared position, which each call moves past what it
 * handled.
 */
#include "runtime/byte_stream.h"

#include "runtime/errors.h"

#include <algorithm>

namespace Engine {

void ByteStream::SetPosition(std::int64_t position) {
    if (position < 0) {
        throw ArgumentError("A stream's position cannot be negative.");
    }
    _position = static_cast<std::size_t>(position);
}

void ByteStream::Write(const Bytes& bytes) {
    const std::size_t end = _position + bytes.size();
    // Grows only past the end, filling a gap with zeros: 3 bytes, position 5 and 2 new bytes make
    // 7.
    if (end > _bytes.size()) {
        _bytes.resize(end);
    }
    std::ranges::copy(bytes, _bytes.begin() + static_cast<std::ptrdiff_t>(_position));
    _position = end;
}

Bytes ByteStream::Read(int count) {
    if (count < 0) {
        throw ArgumentError("A read cannot take a negative count.");
    }
    // A position past the end reads nothing and stays. With 10 bytes and position 8, a read of 5
    // returns 2.
    const std::size_t start = std::min(_position, _bytes.size());
    const std::size_t end = std::min(_bytes.size(), start + static_cast<std::size_t>(count));
    _position = std::max(_position, end);
    return {_bytes.begin() + static_cast<std::ptrdiff_t>(start),
            _bytes.begin() + static_cast<std::ptrdiff_t>(end)};
}

} // namespace Engine
