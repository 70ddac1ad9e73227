#pragma once

#include "core/utils/files/file_stream.h"
#include "runtime/bytes.h"

#include <cstdint>
#include <memory>

namespace ZqPlugins::BsDiff {

/// Reads one bzip2 stream that lies in the next `length` bytes of a file.
class Bzip2Reader {
public:
    Bzip2Reader(ZqFrame::FileStream& source, std::int64_t length);
    ~Bzip2Reader();
    Bzip2Reader(const Bzip2Reader&) = delete;
    Bzip2Reader& operator=(const Bzip2Reader&) = delete;

    /// Fills `count` bytes; the end of the stream or damaged data throws.
    void ReadExactly(std::uint8_t* buffer, int count);

private:
    struct State;

    ZqFrame::FileStream& _source;
    std::int64_t _remaining;
    std::unique_ptr<State> _state;
};

/// The data as one bzip2 stream.
Engine::Bytes Bzip2Compress(Engine::ByteView data);

} // namespace ZqPlugins::BsDiff
