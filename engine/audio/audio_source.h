#pragma once

#include "audio/audio_clip.h"
#include "scene/behaviour.h"

namespace Engine {

/// Plays a clip at its object's place. Its 2D/3D blend goes from a sound heard as it is (0) to one that
/// fades with distance from the listener and pans to its side (1). A sound that ends stops by itself, with
/// or without a sound card, since the mixer then follows the frames' unscaled time.
class ZQ_CLASS AudioSource final : public Behaviour {
public:
    ~AudioSource() override;

    ZQ_PROPERTY const Ref<AudioClip>& Clip() const { return _clip; }
    /// Stops what plays.
    ZQ_PROPERTY void SetClip(Ref<AudioClip> clip);
    /// From 0 to 1.
    ZQ_PROPERTY float Volume() const { return _volume; }
    ZQ_PROPERTY void SetVolume(float volume);
    /// The speed of playing, which raises the tone: from 0 to 10.
    ZQ_PROPERTY float Pitch() const { return _pitch; }
    ZQ_PROPERTY void SetPitch(float pitch);
    ZQ_PROPERTY bool Loop() const { return _loop; }
    ZQ_PROPERTY void SetLoop(bool loop);
    ZQ_PROPERTY bool Mute() const { return _mute; }
    ZQ_PROPERTY void SetMute(bool mute);
    /// Plays each time it becomes active and enabled.
    ZQ_PROPERTY bool PlayOnActivate() const { return _playOnActivate; }
    ZQ_PROPERTY void SetPlayOnActivate(bool play) { _playOnActivate = play; }
    /// From 0, heard as it is, to 1, heard in space.
    ZQ_PROPERTY float SpatialBlend() const { return _spatialBlend; }
    ZQ_PROPERTY void SetSpatialBlend(float blend);
    /// In space, the sound is at full volume up to the first distance and falls with distance up to the
    /// second.
    ZQ_PROPERTY float MinDistance() const { return _minDistance; }
    ZQ_PROPERTY void SetMinDistance(float distance);
    ZQ_PROPERTY float MaxDistance() const { return _maxDistance; }
    ZQ_PROPERTY void SetMaxDistance(float distance);

    /// Seconds into the clip. Set while stopped, it is where the next `Play` starts.
    ZQ_PROPERTY float Time() const;
    ZQ_PROPERTY void SetTime(float seconds);
    /// False once the clip has ended, and while paused.
    ZQ_PROPERTY bool IsPlaying() const;

    /// From the start, or from the time set; on a disabled source or without a clip it only logs a warning.
    void Play();
    void Stop();
    void Pause();
    void UnPause();

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTeardown() override;

private:
    /// Brings every sounding voice up to date with its source and the listener.
    static void UpdateVoices();

    int VoiceState() const;
    void Apply();
    void ReleaseVoice();

    ZQ_FIELD Ref<AudioClip> _clip;
    ZQ_FIELD float _volume = 1;
    ZQ_FIELD float _pitch = 1;
    ZQ_FIELD bool _loop = false;
    ZQ_FIELD bool _mute = false;
    ZQ_FIELD bool _playOnActivate = true;
    ZQ_FIELD float _spatialBlend = 0;
    ZQ_FIELD float _minDistance = 1;
    ZQ_FIELD float _maxDistance = 500;
    float _startTime = 0;
    unsigned _voice = 0;
    /// The opening of the device that the voice belongs to.
    int _voiceGeneration = 0;
};

} // namespace Engine
