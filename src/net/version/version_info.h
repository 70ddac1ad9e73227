#pragma once

#include "runtime/containers.h"
#include "runtime/steps.h"

#include <array>
#include <string>

namespace ZqPlugins {

/// The version facts of the running game, read at start-up from "Version.ini" and "Resource.ini" of the
/// package, where a downloaded "Resource.ini_" in the asset root takes the place of the second.
///
/// The files are lines of key, "=" and value, white space around either dropped. A version name is dotted
/// decimal, a.b.c.d.e, and its code a·1000000 + b·10000 + c·100 + d + e. Resources that were downloaded
/// for another package version are wiped. Main thread only.
class ZQ_CLASS VersionInfo {
public:
    ZQ_PROPERTY static std::string PATH();
    ZQ_PROPERTY static std::string PATH_RES();

    /// Reads every file anew; callers wait for it.
    static Engine::Steps Initialize();
    /// The start's reading: `Initialize`, then the check that the downloaded update is one whole version,
    /// which forgets one that is not and reads the files again.
    ZQ_NATIVE static Engine::Steps InitializeAtStart();

    ZQ_PROPERTY static std::string PackageVersionName() { return GetString("PackageVersionName"); }
    ZQ_PROPERTY static int PackageVersionCode() { return ParseVersion(PackageVersionName()); }
    ZQ_PROPERTY static std::string AssemblyVersionName() { return GetString("AssemblyVersionName"); }
    ZQ_PROPERTY static int AssemblyVersionCode() { return ParseVersion(AssemblyVersionName()); }
    ZQ_PROPERTY static std::string ResourceVersionName() { return GetString("ResourceVersionName", false); }
    ZQ_PROPERTY static int ResourceVersionCode() { return ParseVersion(ResourceVersionName()); }
    ZQ_PROPERTY static std::string BuildMode() { return GetString("BuildMode"); }
    ZQ_PROPERTY static std::string ChannelType() { return GetString("ChannelType"); }
    /// Only for exactly "true".
    ZQ_PROPERTY static bool IsPreview() { return GetString("IsPreview") == "true"; }

    /// Nothing writes the version files: both do nothing.
    static void Set(const std::string& /*key*/, const std::string& /*value*/, bool /*isVersion*/ = true) {}
    static void EditInitialize() {}

    /// 0 for an empty name; a part that is not a number adds nothing.
    static int ParseVersion(const std::string& name);

    /// The pairs of a file in the version format; a later pair of a key replaces an earlier one.
    ZQ_NATIVE static Engine::OrderedMap<std::string, std::string> ParsePairs(std::string_view text);

private:
    using Table = Engine::OrderedMap<std::string, std::string>;

    static std::string GetString(const std::string& key, bool isVersion = true);
    static Engine::Steps ReadPackagedResources();
    static void ShowVersions(std::string_view heading);

    static inline Table _configVer;
    static inline Table _configRes;
    static constexpr std::array<int, 5> _verCode = {1'000'000, 10'000, 100, 1, 1};
};

} // namespace ZqPlugins
