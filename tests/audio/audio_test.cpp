/*
 * Plays generated tones through the real mixer and judges them by measuring the captured output.
 * Test sounds are written as WAV bytes, packed into a bundle and loaded as clips, or put straight
 * into a made clip. Capture runs some frames and returns interleaved stereo, and Amplitude then
 * tells how loud one frequency is in one channel. A frame lasts 1/30 s, which the expected times
 * and buffer sizes rely on.
 */
#include "audio/audio_device.h"
#include "audio/audio_listener.h"
#include "audio/audio_source.h"
#include "bundle/bundle.h"
#include "bundle/zip_archive.h"
#include "scene/frame_loop.h"
#include "scene/time.h"
#include "support/engine_test.h"

#include <cmath>
#include <numbers>

namespace Testing {
namespace {

using namespace Engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Used to make the tones and to turn a sample's index back into time in Amplitude, so it has to
// equal the mixer's output rate.
constexpr int Rate = 44100;

// Writes the lowest byte first, as WAV requires: 0x1234 in two bytes becomes 34 12.
void Put(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

/// A 16-bit WAV file.
std::string Wav(const std::vector<float>& samples, int channels = 1, std::uint32_t rate = Rate) {
    // The samples of every channel are counted together, two bytes each, so the 11025 samples of a
    // quarter-second mono tone claim 22050 bytes.
    const auto claimed = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    // The RIFF size covers what follows it: 4 bytes of "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header make 36, plus the samples.
    Put(bytes, 36 + claimed, 4);
    bytes += "WAVEfmt ";
    Put(bytes, 16, 4);
    // Format 1 is plain PCM. The fields after it must agree with each other: mono at 44100 Hz
    // gives 88200 bytes a second and 2 bytes a sample frame.
    Put(bytes, 1, 2);
    Put(bytes, static_cast<std::uint32_t>(channels), 2);
    Put(bytes, rate, 4);
    Put(bytes, rate * static_cast<std::uint32_t>(channels) * 2, 4);
    Put(bytes, static_cast<std::uint32_t>(channels * 2), 2);
    Put(bytes, 16, 2);
    bytes += "data";
    Put(bytes, claimed, 4);
    for (const float sample : samples) {
        // Samples must lie within -1 and 1. Going through a signed 16-bit value keeps the two's
        // complement form: -1 becomes -32767, stored as 01 80.
        Put(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample * 32767))), 2);
    }
    return bytes;
}

std::vector<float> Tone(float frequency, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Peaks at half of full scale. A 440 Hz tone of one second holds 440 whole cycles, so it
        // loops without a jump at the seam.
        samples[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / Rate));
    }
    return samples;
}

/// The amplitude of one frequency in one channel of an interleaved stereo mix.
float Amplitude(const std::vector<float>& mix, int channel, float frequency) {
    // Correlates the channel with a cosine and a sine of the wanted frequency. Taking the length
    // of both sums makes the result independent of where in its cycle the tone starts.
    double real = 0;
    double imaginary = 0;
    const std::size_t frames = mix.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = 2 * std::numbers::pi * frequency * i / Rate;
        real += mix[2 * i + channel] * std::cos(phase);
        imaginary += mix[2 * i + channel] * std::sin(phase);
    }
    // A tone with peak 0.5 sums to 0.25 for each frame, which the factor 2 turns back into 0.5. An
    // empty mix gives NaN, which fails whichever comparison it is used in.
    return static_cast<float>(2 * std::hypot(real, imaginary) / frames);
}

class AudioTest : public EngineTest {
protected:
    /// What plays over a few frames, as it is mixed.
    static std::vector<float> Capture(int frames) {
        AudioDevice::Get().StartCapture();
        RunFrames(frames);
        return AudioDevice::Get().TakeCapture();
    }
};

const Files Sounds = {
    {"bundles/sounds/Beep.wav", Wav(Tone(440, 1))},
    {"bundles/sounds/Short.wav", Wav(Tone(440, 0.25f))},
    {"bundles/sounds/Beeper.template", R"({"components": {"AudioSource": {"Clip": "|Beep", "Loop": true}}})"},
};

class SoundTest : public AudioTest {
protected:
    SoundTest() {
        Pack(Sounds);
        bundle = Bundle::LoadFromFile(BundlePath("sounds"));
    }

    // The copy plays without a call to Play, unlike a source made with Spawn and given a clip by
    // hand.
    Ref<AudioSource> Beeper() { return Clone(*bundle->Load<AudioSource>("Beeper")); }

    Ref<Bundle> bundle;
};

TEST_F(SoundTest, ASoundIsFoundInTheMixedBufferAtItsPitchAndVolume) {
    ASSERT_TRUE(AudioDevice::Get().IsSilent());
    // Doubling the pitch moves 440 Hz to 880 Hz, so each case's unheard frequency is the one the
    // other case should produce.
    const struct {
        float pitch;
        float volume;
        float heard;
        float unheard;
    } cases[] = {{1, 1, 440, 880}, {2, 0.5f, 880, 440}};
    float loudness[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Ref<AudioSource> source = Beeper();
        source->SetPitch(cases[i].pitch);
        source->SetVolume(cases[i].volume);
        ASSERT_TRUE(source->IsPlaying());
        const std::vector<float> mix = Capture(10);
        // Ten frames of 1/30 s are 14700 sample frames, or 29400 values in stereo.
        EXPECT_EQ(mix.size(), 2u * Rate / 3);
        loudness[i] = Amplitude(mix, 0, cases[i].heard);
        EXPECT_GT(loudness[i], 0.1f) << "pitch " << cases[i].pitch;
        EXPECT_LT(Amplitude(mix, 0, cases[i].unheard), loudness[i] / 50);
        EXPECT_NEAR(Amplitude(mix, 0, cases[i].heard), Amplitude(mix, 1, cases[i].heard), 1e-3f);
        // The source must be gone before the next case is measured, or its tone would be heard
        // there as well.
        Destroy(source->sceneObject());
        RunFrames();
    }
    EXPECT_NEAR(loudness[1] / loudness[0], 0.5f, 0.02f);
    EXPECT_LT(Amplitude(Capture(3), 0, 440), 1e-4f);
}

TEST_F(SoundTest, ThePlayingFlagFallsAtTheClipsEndUnlessItLoops) {
    const Ref<AudioSource> once = Spawn<AudioSource>();
    once->SetClip(bundle->Load<AudioClip>("Short"));
    const Ref<AudioSource> looping = Beeper();
    EXPECT_FALSE(once->IsPlaying());
    once->Play();
    EXPECT_NEAR(once->Clip()->Length(), 0.25f, 1e-4f);

    // Six frames are 0.2 s, still inside the clip of 0.25 s. Two more make 0.267 s, past its end,
    // where the flag falls and the time returns to 0.
    RunFrames(6);
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_NEAR(once->Time(), 0.2f, 0.01f);
    RunFrames(2);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->Time(), 0);

    // The looping source has now run 38 frames, about 1.27 s, and so has passed the end of its
    // one-second clip.
    RunFrames(30);
    EXPECT_TRUE(looping->IsPlaying());
    looping->Pause();
    const float paused = looping->Time();
    RunFrames(3);
    EXPECT_FALSE(looping->IsPlaying());
    EXPECT_EQ(looping->Time(), paused);
    looping->UnPause();
    EXPECT_TRUE(looping->IsPlaying());

    looping->sceneObject().SetActive(false);
    EXPECT_FALSE(looping->IsPlaying());
    // A position set while the object is inactive has to survive its activation and not be reset
    // to the start.
    looping->SetTime(0.5f);
    looping->sceneObject().SetActive(true);
    EXPECT_NEAR(looping->Time(), 0.5f, 1e-3f);
}

TEST_F(SoundTest, ASoundInSpaceFadesWithDistanceAndPansToItsSide) {
    const auto listener = Spawn<AudioListener>("Ears");
    listener->transform().SetPosition({5, 0, 0});
    const Ref<AudioSource> source = Beeper();
    source->transform().SetPosition({7, 0, 0});
    // Without spatial blend the positions have no effect, so both channels match. Six frames last
    // 0.2 s, or 88 whole cycles of 440 Hz, which keeps the measurement exact.
    const std::vector<float> flat = Capture(6);
    EXPECT_NEAR(Amplitude(flat, 0, 440), Amplitude(flat, 1, 440), 1e-3f);

    source->SetSpatialBlend(1);
    // The source is 2 units from the listener, just at the minimum distance, so it is at full
    // volume. At x = 15 the distance is 10 and the expected loudness 2 / 10 = 0.2 of that.
    source->SetMinDistance(2);
    RunFrames();
    const std::vector<float> near = Capture(6);
    // The source lies on the listener's right, and channel 1 is the right one.
    EXPECT_GT(Amplitude(near, 1, 440), 4 * Amplitude(near, 0, 440));

    source->transform().SetPosition({15, 0, 0});
    RunFrames();
    EXPECT_NEAR(Amplitude(Capture(6), 1, 440) / Amplitude(near, 1, 440), 0.2f, 0.01f);

    // Turned around, the listener hears it on the other side.
    listener->transform().SetEulerAngles({0, 180, 0});
    RunFrames();
    const std::vector<float> turned = Capture(6);
    EXPECT_GT(Amplitude(turned, 0, 440), 4 * Amplitude(turned, 1, 440));
}

TEST_F(AudioTest, TheMixerClosesAtShutdownAndAMadeClipPlaysAgainAfterIt) {
    // The clip has room for half a second, yet the full second of samples is accepted. An empty
    // set at an offset beyond the clip's end is refused.
    const Ref<AudioClip> clip = AudioClip::Create("Tone", Rate / 2, 1, Rate);
    EXPECT_TRUE(clip->SetData(Tone(440, 1), 0));
    EXPECT_FALSE(clip->SetData({}, Rate));
    Spawn<AudioSource>()->SetClip(clip);
    const Ref<AudioSource> first = Spawn<AudioSource>();
    first->SetClip(clip);
    first->Play();
    EXPECT_GT(Amplitude(Capture(3), 0, 440), 0.1f);
    // The number rises by one when playing opens the mixer again, which tells a new opening from
    // one that never closed.
    const int opening = AudioDevice::Instance().Generation();

    FrameLoop::Shutdown();
    EXPECT_FALSE(AudioDevice::Instance().IsOpen());
    Time::SetFrameStep(FrameLength);
    const Ref<AudioSource> second = Spawn<AudioSource>();
    second->SetClip(clip);
    second->Play();
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(AudioDevice::Instance().Generation(), opening + 1);
}

TEST_F(AudioTest, ACorruptOrAbsurdlyLargeSoundGivesAnErrorThatNamesItAndNoAsset) {
    // Four ways to be unusable: no sound data behind the RIFF mark, 3601 seconds of samples, a
    // rate of ten million and six channels.
    const std::pair<std::string, std::string> cases[] = {
        {"Noise.wav", "RIFF and some bytes that are no sound"},
        {"Endless.wav", Wav(std::vector<float>(1000 * 3601), 1, 1000)},
        {"Squeak.wav", Wav(Tone(440, 0.1f), 1, 10'000'000)},
        {"Choir.wav", Wav(std::vector<float>(600), 6)},
    };
    for (const auto& [name, content] : cases) {
        // As a damaged download would be: the packer refuses such a file.
        const Ref<Bundle> broken = Bundle::LoadFromMemory(ZipArchive::Write(
            {{std::string(Bundle::NameEntry), ToBytes("broken")}, {name, ToBytes(content)}}));
        EXPECT_FALSE(broken->Load<AudioClip>(std::filesystem::path(name).stem().string()));
        // Exactly one error for each file, under its full name although the load asked for the
        // name without extension. Taking it also empties the list for the next case.
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(name))) << name;
        // The four bundles share the name "broken", so each is unloaded before the next one is
        // loaded.
        broken->Unload(true);
    }
}

} // namespace
} // namespace Testing
