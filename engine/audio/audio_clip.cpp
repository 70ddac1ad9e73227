/*
 * Turns encoded sound files into interleaved 16-bit samples and hands those to the mixer. Decode
 * runs libsndfile over bytes in memory through callbacks, and both it and Create put their numbers
 * through the same shape check before allocating. GetData and SetData convert to and from floats.
 * Buffer uploads the samples on demand and remembers which opening of the device it did so for;
 * changed samples or a new opening make it upload again.
 */
#include "audio/audio_clip.h"

#include "audio/audio_device.h"
#include "audio/openal_library.h"
#include "bundle/asset_format.h"
#include "runtime/format.h"

#include <sndfile.h>

#include <cstring>

namespace Engine {
namespace {

/// What libsndfile reads from: a file's bytes in memory.
struct MemoryFile {
    ByteView content;
    sf_count_t position = 0;
};

MemoryFile& FileOf(void* user) {
    return *static_cast<MemoryFile*>(user);
}

SF_VIRTUAL_IO MemoryIo() {
    SF_VIRTUAL_IO io = {};
    io.get_filelen = [](void* user) { return static_cast<sf_count_t>(FileOf(user).content.size()); };
    io.seek = [](sf_count_t offset, int whence, void* user) {
        MemoryFile& file = FileOf(user);
        const auto size = static_cast<sf_count_t>(file.content.size());
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.position : size;
        // Kept within the file, so that read can subtract the position from the size without going
        // negative: seeking 50 past the end of 200 bytes lands on 200.
        file.position = std::clamp<sf_count_t>(base + offset, 0, size);
        return file.position;
    };
    io.read = [](void* destination, sf_count_t count, void* user) {
        MemoryFile& file = FileOf(user);
        const sf_count_t available = static_cast<sf_count_t>(file.content.size()) - file.position;
        const sf_count_t taken = std::clamp<sf_count_t>(count, 0, available);
        if (taken == 0) {
            return sf_count_t{0};
        }
        std::memcpy(destination, file.content.data() + file.position, static_cast<std::size_t>(taken));
        file.position += taken;
        return taken;
    };
    io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
    io.tell = [](void* user) { return FileOf(user).position; };
    return io;
}

void CheckShape(sf_count_t frames, int channels, int frequency) {
    if (channels < 1 || channels > AudioClip::MaxChannels) {
        throw FormatError(Format("the sound has {0} channels; only mono and stereo are played", channels));
    }
    if (frequency < AudioClip::MinFrequency || frequency > AudioClip::MaxFrequency) {
        throw FormatError(Format("the sound's rate of {0} samples a second is absurd", frequency));
    }
    // The rate was checked above, so this divides by at least 1000. At 48000 samples a second the
    // limit is 172800000 frames.
    if (frames < 0 || static_cast<double>(frames) / frequency > AudioClip::MaxLength) {
        throw FormatError(Format("the sound is absurdly long: more than {0} seconds", AudioClip::MaxLength));
    }
}

std::int16_t ToPcm(float sample) {
    // Clamping first keeps the product within 16 bits: 2 gives 32767, -1 gives -32767, and 0.5
    // gives 16384, since lround takes halves away from zero.
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

const bool registered = AssetFormat::Register({
    .extensions = {".wav", ".ogg", ".flac", ".mp3", ".aif", ".aiff"},
    .types = {&TypeOf<AudioClip>()},
    .decode = [](Bytes content) -> AssetBuilder {
        const Ref<EngineObject> clip = AudioClip::Decode(content);
        return [clip](AssetResolver&) { return std::vector{clip}; };
    },
});

} // namespace

AudioClip::AudioClip(std::vector<std::int16_t> pcm, int channels, int frequency)
    : _pcm(std::move(pcm)), _channels(channels), _frequency(frequency) {}

Ref<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    try {
        CheckShape(lengthSamples, channels, frequency);
    } catch (const FormatError& error) {
        // Here the numbers come from the caller, so a bad shape is an argument error, not a format
        // one.
        throw ArgumentError(std::string("A clip cannot be made: ") + error.what() + ".");
    }
    const auto clip = New<AudioClip>(
        std::vector<std::int16_t>(static_cast<std::size_t>(lengthSamples) * channels), channels, frequency);
    clip->SetName(std::move(name));
    return clip;
}

Ref<AudioClip> AudioClip::Decode(ByteView content) {
    MemoryFile file{content};
    SF_VIRTUAL_IO io = MemoryIo();
    SF_INFO info = {};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sound) {
        throw FormatError(std::string("it is not a sound: ") + sf_strerror(nullptr));
    }
    // Declared after the memory file, so the sound is closed before what it reads from goes away.
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> closer(sound, sf_close);
    CheckShape(info.frames, info.channels, info.samplerate);

    std::vector<std::int16_t> pcm(static_cast<std::size_t>(info.frames) * info.channels);
    const sf_count_t read = sf_readf_short(sound, pcm.data(), info.frames);
    if (read <= 0 && info.frames > 0) {
        throw FormatError(std::string("its samples cannot be read: ") + sf_strerror(sound));
    }
    // Fewer frames may come than the header promised: 900 of 1000 stereo frames leave 1800 values.
    pcm.resize(static_cast<std::size_t>(read) * info.channels);
    return New<AudioClip>(std::move(pcm), info.channels, info.samplerate);
}

bool AudioClip::GetData(std::vector<float>& data, int offsetSamples) const {
    // An offset right at the end passes and gives an empty result.
    if (offsetSamples < 0 || offsetSamples > Samples()) {
        return false;
    }
    const auto begin = _pcm.begin() + static_cast<std::ptrdiff_t>(offsetSamples) * _channels;
    data.resize(static_cast<std::size_t>(_pcm.end() - begin));
    std::transform(begin, _pcm.end(), data.begin(), [](std::int16_t sample) { return sample / 32767.0f; });
    return true;
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
    if (offsetSamples < 0 || offsetSamples > Samples()) {
        return false;
    }
    const std::size_t start = static_cast<std::size_t>(offsetSamples) * _channels;
    // Both counts are in values, not samples a channel. In a stereo clip of 10 samples a channel,
    // offset 8 leaves room for 4 values, so 6 given ones lose their last 2.
    const std::size_t count = std::min(data.size(), _pcm.size() - start);
    std::transform(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(count), _pcm.begin() + start,
                   ToPcm);
    _isBufferStale = true;
    return true;
}

unsigned AudioClip::Buffer() {
    AudioDevice& device = AudioDevice::Get();
    if (!_isBufferStale && _bufferGeneration == device.Generation()) {
        return _buffer;
    }
    // Must come before the generation is updated: the device ignores a buffer of an earlier
    // opening, whose number may mean another one now. A voice may still hold the old buffer, hence
    // a new one instead of a refill.
    device.Retire(std::exchange(_buffer, 0), _bufferGeneration);
    _bufferGeneration = device.Generation();
    // Clears an error left by an earlier call, so the check below speaks for GenBuffers alone.
    OpenAl().GetError();
    OpenAl().GenBuffers(1, &_buffer);
    if (OpenAl().GetError() != AL_NO_ERROR) {
        _buffer = 0;
        throw InvalidOperationError("The sound " + Name() + " cannot be handed to the mixer.");
    }
    const ALenum format = _channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    OpenAl().BufferData(_buffer, format, _pcm.data(),
                        static_cast<ALsizei>(_pcm.size() * sizeof(std::int16_t)), _frequency);
    _isBufferStale = false;
    return _buffer;
}

void AudioClip::DestroyNow() {
    // Instance, not Get, so that destroying a clip does not open a closed device.
    AudioDevice::Instance().Retire(std::exchange(_buffer, 0), _bufferGeneration);
    Asset::DestroyNow();
}

} // namespace Engine
