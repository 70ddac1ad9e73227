#include "core/config/build.h"

#include "host/application.h"
#include "net/version/version_info.h"

#define PELINDRA_TEXT(word) #word
#define PELINDRA_NAME(word) PELINDRA_TEXT(word)

namespace ZqFrame {

BuildMode Build::mode() {
    return BuildMode::PELINDRA_MODE;
}

std::string Build::BuildName() {
    return PELINDRA_NAME(PELINDRA_MODE);
}

std::string Build::packageVersionName() {
    return ZqPlugins::VersionInfo::PackageVersionName();
}

int Build::packageVersionCode() {
    return ZqPlugins::VersionInfo::PackageVersionCode();
}

std::string Build::resourceVersionName() {
    return ZqPlugins::VersionInfo::ResourceVersionName();
}

int Build::resourceVersionCode() {
    return ZqPlugins::VersionInfo::ResourceVersionCode();
}

std::string Build::assemblyVersionName() {
    return ZqPlugins::VersionInfo::AssemblyVersionName();
}

int Build::assemblyVersionCode() {
    return ZqPlugins::VersionInfo::AssemblyVersionCode();
}

std::string Build::currentChannelType() {
    if (Engine::Application::Platform() == Engine::RuntimePlatform::IOS) {
        return "APPLE";
    }
    return ZqPlugins::VersionInfo::ChannelType();
}

} // namespace ZqFrame
