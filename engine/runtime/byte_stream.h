#pragma once

#include "runtime/bytes.h"
#include "runtime/object.h"

namespace Engine {

/// Bytes in memory that are written and read from a position, which each write and read moves on. Writing
/// past the end makes the stream longer.
class ZQ_CLASS ZQ_NAME("Runtime.ByteStream") ByteStream final : public Object {
public:
    ByteStream() = default;
    /// Reads from the start of a copy of `bytes`.
    explicit ByteStream(Bytes bytes) : _bytes(std::move(bytes)) {}

    ZQ_PROPERTY std::int64_t Length() const { return static_cast<std::int64_t>(_bytes.size()); }
    ZQ_PROPERTY std::int64_t Position() const { return static_cast<std::int64_t>(_position); }
    /// Throws for a negative position; one beyond the end is allowed.
    ZQ_PROPERTY void SetPosition(std::int64_t position);

    void Write(const Bytes& bytes);
    /// At most `count` bytes from the position; fewer at the end. Throws for a negative count.
    Bytes Read(int count);
    /// Every byte, wherever the position stands.
    Bytes ToArray() const { return _bytes; }

private:
    Bytes _bytes;
    std::size_t _position = 0;
};

} // namespace Engine
