#pragma once

#include "bundle/asset.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// A sound in memory, decoded from a WAV, Ogg Vorbis, FLAC, MP3 or AIFF file of a bundle, or made by code.
class ZQ_CLASS AudioClip final : public Asset {
public:
    /// Longer sounds are refused as absurd: music is minutes long.
    static constexpr float MaxLength = 3600;
    static constexpr int MaxChannels = 2;
    static constexpr int MinFrequency = 1000;
    static constexpr int MaxFrequency = 384000;

    /// A silent clip of `lengthSamples` samples a channel.
    static Ref<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

    /// Throws `FormatError` for what is not a sound, or is absurdly large.
    ZQ_NATIVE static Ref<AudioClip> Decode(ByteView content);

    ZQ_PROPERTY float Length() const {
        return static_cast<float>(Samples()) / static_cast<float>(_frequency);
    }
    /// Samples a channel.
    ZQ_PROPERTY int Samples() const { return static_cast<int>(_pcm.size()) / _channels; }
    ZQ_PROPERTY int Channels() const { return _channels; }
    ZQ_PROPERTY int Frequency() const { return _frequency; }

    /// Samples from -1 to 1, the channels interleaved, from the sample `offsetSamples` of each channel on.
    /// Both answer false, and change nothing, for an offset outside the clip.
    bool GetData(std::vector<float>& data, int offsetSamples) const;
    /// What goes past the end is dropped. A source that plays the clip hears the change when it next starts.
    bool SetData(const std::vector<float>& data, int offsetSamples);

    /// The library's buffer of the samples, made at first use.
    ZQ_NATIVE unsigned Buffer();

    ZQ_NATIVE AudioClip(std::vector<std::int16_t> pcm, int channels, int frequency);

    ZQ_NATIVE std::size_t RuntimeMemorySize() const override {
        return sizeof(AudioClip) + _pcm.size() * sizeof(std::int16_t);
    }

protected:
    void DestroyNow() override;

private:
    std::vector<std::int16_t> _pcm;
    int _channels = 1;
    int _frequency = 44100;
    unsigned _buffer = 0;
    /// The opening of the device that the buffer belongs to.
    int _bufferGeneration = 0;
    bool _isBufferStale = true;
};

} // namespace Engine
