/*
 * Plays clips through voices, which are the mixer's own sources, each held from Play until its
 * sound has ended or is stopped. Play takes a voice and lists this source; ReleaseVoice gives it
 * back and unlists it. Each frame UpdateVoices collects the voices that have stopped and reapplies
 * the settings of the others, so that moves of the source or the listener are heard. A voice's
 * number counts only within the device opening it came from, so generations are compared before it
 * is used.
 */
#include "audio/audio_source.h"

#include "audio/audio_device.h"
#include "audio/audio_listener.h"
#include "audio/openal_library.h"
#include "runtime/console.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"

namespace Engine {
namespace {

constexpr float MaxPitch = 10;

/// The sources that hold a voice. A voice is given back once its sound has ended.
std::vector<AudioSource*>& Voiced() {
    static std::vector<AudioSource*> sources;
    return sources;
}

/// How loud a sound in space is at `distance`: level up to `near`, then falling as 1 / distance until `far`.
float Attenuation(float distance, float near, float far) {
    if (distance <= near) {
        return 1;
    }
    // With near 1 and far 10, distance 4 gives 0.25 and distance 50 gives 0.1, the level kept from
    // far onwards. A far below near counts as near, which holds the level at 1.
    return near / std::min(distance, std::max(far, near));
}

} // namespace

AudioSource::~AudioSource() {
    // The list holds plain pointers, so this one must be off it before the object is gone.
    ReleaseVoice();
}

void AudioSource::SetClip(Ref<AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = Mathf::Clamp01(volume);
    Apply();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = Mathf::Clamp(pitch, 0.0f, MaxPitch);
    Apply();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    Apply();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    Apply();
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = Mathf::Clamp01(blend);
    Apply();
}

void AudioSource::SetMinDistance(float distance) {
    _minDistance = std::max(distance, 0.0f);
    Apply();
}

void AudioSource::SetMaxDistance(float distance) {
    _maxDistance = std::max(distance, 0.0f);
    Apply();
}

float AudioSource::Time() const {
    const int state = VoiceState();
    if (state != AL_PLAYING && state != AL_PAUSED) {
        // Play resets this when it starts a sound, so after the end it is 0 unless SetTime has
        // chosen a new start.
        return _startTime;
    }
    float seconds = 0;
    OpenAl().GetSourcef(_voice, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSource::SetTime(float seconds) {
    const float length = _clip ? _clip->Length() : 0;
    seconds = Mathf::Clamp(seconds, 0.0f, length);
    const int state = VoiceState();
    if (state == AL_PLAYING || state == AL_PAUSED) {
        OpenAl().Sourcef(_voice, AL_SEC_OFFSET, seconds);
    } else {
        _startTime = seconds;
    }
}

bool AudioSource::IsPlaying() const {
    return VoiceState() == AL_PLAYING;
}

int AudioSource::VoiceState() const {
    if (_voice == 0 || _voiceGeneration != AudioDevice::Instance().Generation()) {
        return AL_STOPPED;
    }
    ALint state = AL_STOPPED;
    OpenAl().GetSourcei(_voice, AL_SOURCE_STATE, &state);
    return state;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Console::LogWarning("A disabled sound cannot play: " + ToString());
        return;
    }
    if (!_clip) {
        Console::LogWarning("A sound without a clip cannot play: " + ToString());
        return;
    }
    // Fetched first, because it opens the device if that is closed, and so may raise the
    // generation that the next check compares.
    const unsigned buffer = _clip->Buffer();
    if (_voice != 0 && _voiceGeneration != AudioDevice::Instance().Generation()) {
        ReleaseVoice();
    }
    if (_voice == 0) {
        _voice = AudioDevice::Get().CreateSource();
        _voiceGeneration = AudioDevice::Instance().Generation();
        if (_voice == 0) {
            Console::LogWarning("No more sounds can play at once: " + ToString());
            return;
        }
        Voiced().push_back(this);
        // Apply works positions out in the listener's space, so the library must not take them as
        // places in the world.
        OpenAl().Sourcei(_voice, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    // OpenAL refuses a new buffer on a playing or paused source. Calling Play again thus restarts
    // the sound.
    OpenAl().SourceStop(_voice);
    OpenAl().Sourcei(_voice, AL_BUFFER, static_cast<ALint>(buffer));
    Apply();
    OpenAl().Sourcef(_voice, AL_SEC_OFFSET, std::exchange(_startTime, 0.0f));
    OpenAl().SourcePlay(_voice);
}

void AudioSource::Stop() {
    _startTime = 0;
    ReleaseVoice();
}

void AudioSource::Pause() {
    if (VoiceState() == AL_PLAYING) {
        OpenAl().SourcePause(_voice);
    }
}

void AudioSource::UnPause() {
    if (VoiceState() == AL_PAUSED) {
        OpenAl().SourcePlay(_voice);
    }
}

void AudioSource::OnActivate() {
    [[maybe_unused]] static const bool listening = [] {
        FrameLoop::On(FramePhase::Prepare).Add(&AudioSource::UpdateVoices);
        return true;
    }();
    if (_playOnActivate && _clip) {
        Play();
    }
}

void AudioSource::OnDeactivate() {
    Stop();
}

void AudioSource::OnTeardown() {
    ReleaseVoice();
}

void AudioSource::ReleaseVoice() {
    if (_voice != 0) {
        AudioDevice& device = AudioDevice::Instance();
        const unsigned voice = std::exchange(_voice, 0);
        // A voice of an earlier opening went with its context, and its number may by now belong to
        // another source.
        if (_voiceGeneration == device.Generation()) {
            device.DeleteSource(voice);
        }
        std::erase(Voiced(), this);
    }
}

void AudioSource::Apply() {
    if (_voice == 0 || _voiceGeneration != AudioDevice::Instance().Generation()) {
        return;
    }
    Vector3 direction = Vector3::Forward();
    float attenuation = 1;
    if (_spatialBlend > 0 && !IsDestroyed()) {
        const AudioListener* listener = AudioListener::Current();
        const Vector3 ears = listener ? listener->transform().Position() : Vector3::Zero();
        const Quaternion facing = listener ? listener->transform().Rotation() : Quaternion::Identity();
        const Vector3 offset = Quaternion::Inverse(facing) * (transform().Position() - ears);
        attenuation = Attenuation(offset.Magnitude(), _minDistance, _maxDistance);
        // Too close to have a direction, the sound stays straight ahead.
        if (offset.Magnitude() > 1e-4f) {
            // For a sound directly to the right, a blend of 0.5 gives (0.5, 0, 0.5), between ahead
            // and right. Distance plays no part here, as the gain already carries it.
            direction = Vector3::Lerp(Vector3::Forward(), offset.Normalized(), _spatialBlend);
        }
    }
    // At blend 0.5 an attenuation of 0.25 becomes 0.625; a volume of 0.8 and a listener volume of
    // 1 then give a gain of 0.5.
    const float blended = Mathf::Lerp(1, attenuation, _spatialBlend);
    const float gain = _mute ? 0 : _volume * blended * AudioListener::Volume();
    OpenAl().Sourcef(_voice, AL_GAIN, gain);
    OpenAl().Sourcef(_voice, AL_PITCH, _pitch);
    OpenAl().Sourcei(_voice, AL_LOOPING, _loop ? AL_TRUE : AL_FALSE);
    // The mixer's space has -z ahead.
    OpenAl().Source3f(_voice, AL_POSITION, direction.x, direction.y, -direction.z);
}

void AudioSource::UpdateVoices() {
    // Backwards, since giving a voice back takes its source out of the list.
    std::vector<AudioSource*>& sources = Voiced();
    for (std::size_t index = sources.size(); index-- > 0;) {
        AudioSource& source = *sources[index];
        // Also true for a voice of an earlier opening. A paused sound does not count as stopped
        // and keeps its voice.
        if (source.VoiceState() == AL_STOPPED) {
            source.ReleaseVoice();
        } else {
            source.Apply();
        }
    }
}

} // namespace Engine
