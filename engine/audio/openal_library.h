#pragma once

#include <AL/al.h>
#include <AL/alc.h>

namespace Engine {

/// The OpenAL functions that the audio folder calls, each named as the library's without its `al` or `alc`
/// prefix. The mixer is opened with the first sound rather than with the program, whose first frames make
/// none.
struct OpenAlLibrary {
    decltype(&::alBufferData) BufferData;
    decltype(&::alDeleteBuffers) DeleteBuffers;
    decltype(&::alDeleteSources) DeleteSources;
    decltype(&::alDistanceModel) DistanceModel;
    decltype(&::alGenBuffers) GenBuffers;
    decltype(&::alGenSources) GenSources;
    decltype(&::alGetError) GetError;
    decltype(&::alGetSourcef) GetSourcef;
    decltype(&::alGetSourcei) GetSourcei;
    decltype(&::alSource3f) Source3f;
    decltype(&::alSourcePause) SourcePause;
    decltype(&::alSourcePlay) SourcePlay;
    decltype(&::alSourceStop) SourceStop;
    decltype(&::alSourcef) Sourcef;
    decltype(&::alSourcei) Sourcei;
    decltype(&::alcCloseDevice) CloseDevice;
    decltype(&::alcCreateContext) CreateContext;
    decltype(&::alcDestroyContext) DestroyContext;
    decltype(&::alcGetIntegerv) GetIntegerv;
    decltype(&::alcGetProcAddress) GetProcAddress;
    decltype(&::alcMakeContextCurrent) MakeContextCurrent;
    decltype(&::alcOpenDevice) OpenDevice;
};

/// Opens the library at the first call, from any thread. Throws `IoError` when it is not installed or lacks a
/// function, and again at each later call.
const OpenAlLibrary& OpenAl();

} // namespace Engine
