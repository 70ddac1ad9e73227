#include "net/patch/bzip2_streams.h"

#include "runtime/errors.h"

#include <bzlib.h>

#include <algorithm>

namespace ZqPlugins::BsDiff {
namespace {

constexpr int InputSize = 65'536;
constexpr int BlockSize = 9;

[[noreturn]] void Corrupt() {
    throw Engine::FormatError("Corrupt patch.");
}

} // namespace

struct Bzip2Reader::State {
    bz_stream stream{};
    Engine::Bytes input = Engine::Bytes(InputSize);
    bool ended = false;
};

Bzip2Reader::Bzip2Reader(ZqFrame::FileStream& source, std::int64_t length)
    : _source(source), _remaining(length), _state(std::make_unique<State>()) {
    if (BZ2_bzDecompressInit(&_state->stream, 0, 0) != BZ_OK) {
        throw Engine::InvalidOperationError("The bzip2 decompressor could not start.");
    }
}

Bzip2Reader::~Bzip2Reader() {
    BZ2_bzDecompressEnd(&_state->stream);
}

void Bzip2Reader::ReadExactly(std::uint8_t* buffer, int count) {
    bz_stream& stream = _state->stream;
    stream.next_out = reinterpret_cast<char*>(buffer);
    stream.avail_out = static_cast<unsigned>(count);
    while (stream.avail_out > 0) {
        if (_state->ended) {
            throw Engine::IoError("Unable to read beyond the end of the stream.");
        }
        if (stream.avail_in == 0) {
            const int wanted = static_cast<int>(std::min<std::int64_t>(_remaining, InputSize));
            const int read = wanted > 0 ? _source.Read(_state->input.data(), 0, wanted) : 0;
            if (read == 0) {
                throw Engine::IoError("Unable to read beyond the end of the stream.");
            }
            _remaining -= read;
            stream.next_in = reinterpret_cast<char*>(_state->input.data());
            stream.avail_in = static_cast<unsigned>(read);
        }
        const int outcome = BZ2_bzDecompress(&stream);
        if (outcome == BZ_STREAM_END) {
            _state->ended = true;
        } else if (outcome != BZ_OK) {
            Corrupt();
        }
    }
}

Engine::Bytes Bzip2Compress(Engine::ByteView data) {
    // The bound that bzip2 documents for its output.
    auto size = static_cast<unsigned>(data.size() + data.size() / 100 + 601);
    Engine::Bytes packed(size);
    // bzip2 refuses a null source even for no bytes.
    char none = 0;
    char* source = data.empty() ? &none : const_cast<char*>(reinterpret_cast<const char*>(data.data()));
    const int outcome = BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(packed.data()), &size, source,
                                                 static_cast<unsigned>(data.size()), BlockSize, 0, 0);
    if (outcome != BZ_OK) {
        throw Engine::InvalidOperationError("bzip2 could not compress the data.");
    }
    packed.resize(size);
    return packed;
}

} // namespace ZqPlugins::BsDiff
