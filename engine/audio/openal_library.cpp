/*
 * Fills a table of OpenAL function pointers from the shared library and hands the same table to
 * each caller. `OpenAl` builds it through `Open` on first use, so a program that makes no sound
 * never loads the library.
 */
#include "audio/openal_library.h"

#include "runtime/shared_library.h"

namespace Engine {
namespace {

OpenAlLibrary Open() {
    // Static, so that the library object outlives this call: the pointers in the returned table
    // lead into its code.
    static const SharedLibrary library("libopenal.so.1", "The audio library");
    OpenAlLibrary made{};
    library.Resolve("alBufferData", made.BufferData);
    library.Resolve("alDeleteBuffers", made.DeleteBuffers);
    library.Resolve("alDeleteSources", made.DeleteSources);
    library.Resolve("alDistanceModel", made.DistanceModel);
    library.Resolve("alGenBuffers", made.GenBuffers);
    library.Resolve("alGenSources", made.GenSources);
    library.Resolve("alGetError", made.GetError);
    library.Resolve("alGetSourcef", made.GetSourcef);
    library.Resolve("alGetSourcei", made.GetSourcei);
    library.Resolve("alSource3f", made.Source3f);
    library.Resolve("alSourcePause", made.SourcePause);
    library.Resolve("alSourcePlay", made.SourcePlay);
    library.Resolve("alSourceStop", made.SourceStop);
    library.Resolve("alSourcef", made.Sourcef);
    library.Resolve("alSourcei", made.Sourcei);
    library.Resolve("alcCloseDevice", made.CloseDevice);
    library.Resolve("alcCreateContext", made.CreateContext);
    library.Resolve("alcDestroyContext", made.DestroyContext);
    library.Resolve("alcGetIntegerv", made.GetIntegerv);
    library.Resolve("alcGetProcAddress", made.GetProcAddress);
    library.Resolve("alcMakeContextCurrent", made.MakeContextCurrent);
    library.Resolve("alcOpenDevice", made.OpenDevice);
    return made;
}

} // namespace

const OpenAlLibrary& OpenAl() {
    // The language lets one thread run `Open` while others wait. If it throws, the table stays
    // unmade and the next call starts over.
    static const OpenAlLibrary library = Open();
    return library;
}

} // namespace Engine
