#include "audio/audio_listener.h"

#include "math/mathf.h"

#include <vector>

namespace Engine {
namespace {

float volume = 1;
/// The enabled listeners, the one enabled last at the back.
std::vector<AudioListener*> listeners;

} // namespace

float AudioListener::Volume() {
    return volume;
}

void AudioListener::SetVolume(float newVolume) {
    volume = Mathf::Clamp01(newVolume);
}

AudioListener* AudioListener::Current() {
    return listeners.empty() ? nullptr : listeners.back();
}

void AudioListener::OnActivate() {
    listeners.push_back(this);
}

void AudioListener::OnDeactivate() {
    std::erase(listeners, this);
}

} // namespace Engine
