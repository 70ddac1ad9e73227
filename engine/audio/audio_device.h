#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

/// The one output that every source plays into. It opens at first use: on the sound card when there is one
/// and the frames run in real time, otherwise on a loopback mix that goes nowhere, advanced by the frames'
/// unscaled time, so that sounds end on time without a card and a run with a fixed frame step repeats. It
/// closes when the engine shuts down. Only this folder and the tests use it.
class AudioDevice {
public:
    static constexpr int LoopbackRate = 44100;
    static constexpr int LoopbackChannels = 2;

    /// Opens it when it is closed.
    static AudioDevice& Get();
    /// Without opening it.
    static AudioDevice& Instance();

    bool IsOpen() const { return _context != nullptr; }
    /// Counts the openings: the voices and buffers of an earlier one are gone.
    int Generation() const { return _generation; }

    /// True for the loopback mix.
    bool IsSilent() const { return _isLoopback; }

    /// From now on, everything that the loopback mix renders is kept, its two channels interleaved.
    void StartCapture();
    std::vector<float> TakeCapture();

    /// An output voice, or 0 when the device has none left.
    unsigned CreateSource();
    void DeleteSource(unsigned source);

    /// Deletes a buffer of this opening once no voice holds it any more.
    void Retire(unsigned buffer, int generation);

private:
    AudioDevice();

    void Open();
    void Close();
    void OpenLoopback();
    void Advance(double seconds);
    void DeleteRetired();

    void* _device = nullptr;
    void* _context = nullptr;
    bool _isLoopback = false;
    int _generation = 0;
    int _rate = LoopbackRate;
    double _pendingFrames = 0;
    bool _isCapturing = false;
    std::vector<float> _capture;
    std::vector<float> _scratch;
    std::vector<unsigned> _retired;
};

} // namespace Engine
