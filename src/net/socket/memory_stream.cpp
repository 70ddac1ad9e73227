/*
 * Keeps a byte buffer that grows on demand, with a separate length marking how much of it counts.
 */
#include "net/socket/memory_stream.h"

#include <algorithm>

namespace ZqFrame {

void MemoryStream::SetLength(int length) {
    _length = std::max(length, 0);
    if (static_cast<std::size_t>(_length) > _buffer.size()) {
        _buffer.resize(_length);
    }
}

Engine::Bytes MemoryStream::ToArray() const {
    return {_buffer.begin(), _buffer.begin() + _length};
}

void MemoryStream::Write(const Engine::Bytes& bytes) {
    // With 3 bytes held, writing 2 makes the length 5 and fills offsets 3 and 4.
    const int start = _length;
    SetLength(start + static_cast<int>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), _buffer.begin() + start);
}

} // namespace ZqFrame
