#pragma once

#include "runtime/bytes.h"
#include "runtime/object.h"

namespace ZqFrame {

/// Bytes in a buffer that may be longer than what they hold: the first `Length` bytes count. The WebSocket
/// channel hands each message on in one, over its own receive buffer.
class ZQ_CLASS MemoryStream final : public Engine::Object {
public:
    MemoryStream() = default;
    /// Holds the whole buffer.
    explicit MemoryStream(Engine::Bytes buffer)
        : _buffer(std::move(buffer)), _length(static_cast<int>(_buffer.size())) {}

    ZQ_PROPERTY int Length() const { return _length; }
    /// Grows the buffer with zeros when it is longer than the buffer; a negative length is 0.
    ZQ_PROPERTY void SetLength(int length);

    /// The whole buffer, past `Length` too.
    const Engine::Bytes& GetBuffer() const { return _buffer; }
    ZQ_NATIVE Engine::Bytes& Buffer() { return _buffer; }

    /// A copy of the first `Length` bytes.
    Engine::Bytes ToArray() const;
    /// Appends at `Length`, over what the buffer held there.
    void Write(const Engine::Bytes& bytes);

private:
    Engine::Bytes _buffer;
    int _length = 0;
};

} // namespace ZqFrame
