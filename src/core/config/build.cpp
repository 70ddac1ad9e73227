/*
 * Reports the running build from two sources: the mode and its name come from a macro fixed at
 * compile time, the versions and the channel from the version record. The record is read at each
 * call and nothing is cached here.
 */
#include "core/config/build.h"

#include "core/config/version_record.h"
#include "host/application.h"

#define PELINDRA_TEXT(word) #word
// The extra step lets the argument expand before `#` quotes it. With the mode defined as Release
// this gives "Release", where `PELINDRA_TEXT` alone would give "PELINDRA_MODE".
#define PELINDRA_NAME(word) PELINDRA_TEXT(word)

namespace ZqFrame {

BuildMode Build::mode() {
    // Compiles only if the macro is the bare name of an enumerator.
    return BuildMode::PELINDRA_MODE;
}

std::string Build::BuildName() {
    return PELINDRA_NAME(PELINDRA_MODE);
}

std::string Build::packageVersionName() {
    return VersionRecord::Read(VersionRecord::packageVersionName);
}

int Build::packageVersionCode() {
    return VersionRecord::Read(VersionRecord::packageVersionCode);
}

std::string Build::resourceVersionName() {
    return VersionRecord::Read(VersionRecord::resourceVersionName);
}

int Build::resourceVersionCode() {
    return VersionRecord::Read(VersionRecord::resourceVersionCode);
}

std::string Build::assemblyVersionName() {
    return VersionRecord::Read(VersionRecord::assemblyVersionName);
}

int Build::assemblyVersionCode() {
    return VersionRecord::Read(VersionRecord::assemblyVersionCode);
}

std::string Build::currentChannelType() {
    if (Engine::Application::Platform() == Engine::RuntimePlatform::IOS) {
        return "APPLE";
    }
    return VersionRecord::Read(VersionRecord::channelType);
}

} // namespace ZqFrame
