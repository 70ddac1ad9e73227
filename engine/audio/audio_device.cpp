#include "audio/audio_device.h"

#include "audio/openal_library.h"
#include "runtime/console.h"
#include "scene/frame_loop.h"
#include "scene/time.h"

#include <AL/alext.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Engine {
namespace {

/// Rendering more than this at once would only follow a stall of the process.
constexpr double MaxSecondsPerFrame = 1.0;

LPALCLOOPBACKOPENDEVICESOFT openLoopback = nullptr;
LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

ALCdevice* AsDevice(void* device) {
    return static_cast<ALCdevice*>(device);
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

/// Whether the kernel lists a sound card: its list reads "--- no soundcards ---" when there is none.
bool HasSoundCard() {
    std::ifstream cards("/proc/asound/cards");
    std::string line;
    while (std::getline(cards, line)) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && std::isdigit(static_cast<unsigned char>(line[first]))) {
            return true;
        }
    }
    return false;
}

/// Whether a sound server listens where its clients look for it.
bool HasSoundServer() {
    if (std::getenv("PULSE_SERVER")) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::filesystem::path folder = runtime ? runtime : "/run/user/" + std::to_string(getuid());
    return Exists(folder / "pulse/native") || Exists(folder / "pipewire-0");
}

/// Asking the library for a device where there is no output only fills the terminal with the failures
/// of each of its back ends, so a machine without one mixes off line straight away.
bool HasSoundOutput() {
    return HasSoundServer() || HasSoundCard();
}

} // namespace

AudioDevice& AudioDevice::Instance() {
    // Never destroyed: sources and clips may still let go of their voices while statics are torn down.
    static AudioDevice& device = *new AudioDevice;
    return device;
}

AudioDevice& AudioDevice::Get() {
    AudioDevice& device = Instance();
    if (!device.IsOpen()) {
        device.Open();
    }
    return device;
}

AudioDevice::AudioDevice() {
    FrameLoop::On(FramePhase::Present).Add([] {
        AudioDevice& device = Instance();
        device.DeleteRetired();
        if (device._isLoopback && device.IsOpen()) {
            device.Advance(Time::UnscaledDeltaTime());
        }
    });
    FrameLoop::On(FramePhase::Shutdown).Add([] { Instance().Close(); });
}

void AudioDevice::Open() {
    _isLoopback = false;
    // A run with a fixed frame step keeps to its own clock, which a sound card would not follow.
    if (Time::FrameStep() <= 0 && HasSoundOutput()) {
        _device = OpenAl().OpenDevice(nullptr);
    }
    if (_device) {
        _context = OpenAl().CreateContext(AsDevice(_device), nullptr);
        ALCint rate = 0;
        OpenAl().GetIntegerv(AsDevice(_device), ALC_FREQUENCY, 1, &rate);
        _rate = rate > 0 ? rate : LoopbackRate;
    }
    if (!_context) {
        if (_device) {
            OpenAl().CloseDevice(AsDevice(std::exchange(_device, nullptr)));
        }
        OpenLoopback();
    }
    if (!_context || !OpenAl().MakeContextCurrent(static_cast<ALCcontext*>(_context))) {
        Close();
        throw InvalidOperationError("No sound can be mixed: the audio library offers no output.");
    }
    ++_generation;
    _pendingFrames = 0;
    // Sources compute their own distance and blend, so the library only pans.
    OpenAl().DistanceModel(AL_NONE);
}

void AudioDevice::Close() {
    if (_context) {
        OpenAl().MakeContextCurrent(nullptr);
        OpenAl().DestroyContext(static_cast<ALCcontext*>(std::exchange(_context, nullptr)));
    }
    if (_device) {
        OpenAl().CloseDevice(AsDevice(std::exchange(_device, nullptr)));
    }
    // Whatever was left goes with the context.
    _retired.clear();
}

void AudioDevice::OpenLoopback() {
    openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        OpenAl().GetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(OpenAl().GetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !renderSamples) {
        return;
    }
    _device = openLoopback(nullptr);
    if (!_device) {
        return;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 LoopbackRate,
                                 0};
    _context = OpenAl().CreateContext(AsDevice(_device), attributes);
    _isLoopback = _context != nullptr;
    _rate = LoopbackRate;
}

void AudioDevice::Advance(double seconds) {
    _pendingFrames += std::clamp(seconds, 0.0, MaxSecondsPerFrame) * _rate;
    const auto frames = static_cast<ALCsizei>(_pendingFrames);
    if (frames <= 0) {
        return;
    }
    _pendingFrames -= frames;
    _scratch.resize(static_cast<std::size_t>(frames) * LoopbackChannels);
    renderSamples(AsDevice(_device), _scratch.data(), frames);
    if (_isCapturing) {
        _capture.insert(_capture.end(), _scratch.begin(), _scratch.end());
    }
}

void AudioDevice::StartCapture() {
    _isCapturing = true;
    _capture.clear();
}

std::vector<float> AudioDevice::TakeCapture() {
    _isCapturing = false;
    return std::exchange(_capture, {});
}

unsigned AudioDevice::CreateSource() {
    OpenAl().GetError();
    ALuint source = 0;
    OpenAl().GenSources(1, &source);
    if (OpenAl().GetError() != AL_NO_ERROR) {
        return 0;
    }
    return source;
}

void AudioDevice::DeleteSource(unsigned source) {
    if (source != 0 && IsOpen()) {
        OpenAl().SourceStop(source);
        OpenAl().Sourcei(source, AL_BUFFER, 0);
        OpenAl().DeleteSources(1, &source);
    }
}

void AudioDevice::Retire(unsigned buffer, int generation) {
    if (buffer != 0 && generation == _generation && IsOpen()) {
        _retired.push_back(buffer);
        DeleteRetired();
    }
}

void AudioDevice::DeleteRetired() {
    std::erase_if(_retired, [](ALuint buffer) {
        OpenAl().GetError();
        OpenAl().DeleteBuffers(1, &buffer);
        return OpenAl().GetError() == AL_NO_ERROR;
    });
}

} // namespace Engine
