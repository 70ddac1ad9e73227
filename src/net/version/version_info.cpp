/*
 * Reads the version files into two tables, `_configVer` for the package and `_configRes` for the
 * resources, and answers the version queries from them. Initialize fills the first by request and
 * the second from the downloaded file or, without one, from the package. It then compares the base
 * version of the resources with the package version, and on a difference empties the asset root
 * and reads the packaged resources again. Until it has run, names are empty and codes are 0.
 */
#include "net/version/version_info.h"

#include "core/config/build.h"
#include "core/config/game_environment.h"
#include "core/config/version_record.h"
#include "core/log/log.h"
#include "host/application.h"
#include "host/files.h"
#include "net/http/http_request_service.h"
#include "net/update/downloaded_update.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "runtime/text.h"
#include "scene/time.h"

#include <charconv>
#include <filesystem>

namespace ZqPlugins {
namespace {

using ZqFrame::HttpRequestService;

constexpr int RetryTimes = 2;
constexpr int TimeOut = 12;

std::string LogError(std::string error) {
    ZqFrame::Log::Error(error);
    return error;
}

/// `Build` answers with the facts of these files.
[[maybe_unused]] const bool buildReadsTheVersionFiles = [] {
    using ZqFrame::VersionRecord;
    // Set during static initialization, before any file is read. Only the functions are stored, so
    // each later question sees the tables as they are then.
    VersionRecord::packageVersionName = &VersionInfo::PackageVersionName;
    VersionRecord::packageVersionCode = &VersionInfo::PackageVersionCode;
    VersionRecord::resourceVersionName = &VersionInfo::ResourceVersionName;
    VersionRecord::resourceVersionCode = &VersionInfo::ResourceVersionCode;
    VersionRecord::assemblyVersionName = &VersionInfo::AssemblyVersionName;
    VersionRecord::assemblyVersionCode = &VersionInfo::AssemblyVersionCode;
    VersionRecord::channelType = &VersionInfo::ChannelType;
    return true;
}();

} // namespace

std::string VersionInfo::PATH() {
    return Engine::Application::StreamingAssetsPath() + "/Version.ini";
}

std::string VersionInfo::PATH_RES() {
    return Engine::Application::StreamingAssetsPath() + "/Resource.ini";
}

Engine::OrderedMap<std::string, std::string> VersionInfo::ParsePairs(std::string_view text) {
    // Line by line, so that a line without a value cannot take the next one as its value.
    Table pairs;
    for (const std::string& line : Engine::Split(text, "\n")) {
        // Only the first "=" divides the line: "Url = a=b" gives the key "Url" and the value
        // "a=b".
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string_view key = Engine::Trim(std::string_view(line).substr(0, equals));
        const std::string_view value = Engine::Trim(std::string_view(line).substr(equals + 1));
        // A key without a value is left out, so GetString answers the same for it as for a missing
        // key.
        if (key.empty() || value.empty()) {
            continue;
        }
        pairs[std::string(key)] = std::string(value);
    }
    return pairs;
}

int VersionInfo::ParseVersion(const std::string& name) {
    if (name.empty()) {
        return 0;
    }
    std::int64_t code = 0;
    const std::vector<std::string> parts = Engine::Split(name, ".");
    for (std::size_t index = 0; index < parts.size() && index < _verCode.size(); ++index) {
        std::string_view part = Engine::Trim(parts[index]);
        // std::from_chars takes a minus sign but no plus sign.
        if (part.starts_with('+')) {
            part.remove_prefix(1);
        }
        int number = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        // The whole part has to be a number within the range of int: "3b" stops before its end and
        // adds nothing, while the other parts still count.
        if (error == std::errc() && end == part.data() + part.size() && !part.empty()) {
            code += static_cast<std::int64_t>(number) * _verCode[index];
        }
    }
    // The sum is made in 64 bits, where five parts cannot overflow, and then keeps its low 32
    // bits: "2148" gives 2148000000, which becomes -2146967296.
    return static_cast<int>(static_cast<std::uint32_t>(code));
}

std::string VersionInfo::GetString(const std::string& key, bool isVersion) {
    const Table& table = isVersion ? _configVer : _configRes;
    const auto found = table.find(key);
    return found == table.end() ? std::string() : found->second;
}

// A failed request is logged and leaves `_configRes` as it was, so Initialize clears the table
// before it comes here.
Engine::Steps VersionInfo::ReadPackagedResources() {
    co_yield HttpRequestService::GetRequest(
        PATH_RES(), [](std::string text) { _configRes = ParsePairs(text); }, RetryTimes,
        [](std::string error) { LogError(std::move(error)); }, TimeOut);
}

void VersionInfo::ShowVersions(std::string_view heading) {
    ZqFrame::Log::Info(std::string(heading) +
                           " BuildMode:{0}   BuildVersion:{1}/{2}   CurrentVersion:{3}/{4}",
                       {Engine::Value(ZqFrame::Build::mode()), PackageVersionName(), PackageVersionCode(),
                        ResourceVersionName(), ResourceVersionCode()});
}

Engine::Steps VersionInfo::InitializeAtStart() {
    co_yield Initialize();
    co_yield DownloadedUpdate::Check();
}

Engine::Steps VersionInfo::Initialize() {
    const float start = Engine::Time::RealtimeSinceStartup();
    co_yield HttpRequestService::GetRequest(
        PATH(),
        [](std::string text) {
            // Cleared only once the new text has arrived, so a failed request keeps the pairs of
            // an earlier reading.
            _configVer.clear();
            for (const auto& [key, value] : ParsePairs(text)) {
                Engine::Console::Log("VersionInfo:" + key + "----value:" + value);
                _configVer[key] = value;
            }
        },
        RetryTimes, [](std::string error) { LogError(std::move(error)); }, TimeOut);

    _configRes.clear();
    const std::string overridePath = GameEnvironment::AssetRootPath() + "Resource.ini_";
    if (std::filesystem::exists(overridePath)) {
        try {
            // If this read throws, the table stays empty, and the base version below is then an
            // empty name.
            _configRes = ParsePairs(Engine::AsText(Engine::Files::Read(overridePath)));
        } catch (const std::exception& error) {
            LogError(error.what());
        }
    } else {
        ZqFrame::Log::Debug("path is not Exists:" + overridePath);
        co_yield ReadPackagedResources();
    }
    ShowVersions("[VersionInfo]");

    const std::string base = GetString("BaseVersionName", false);
    // The names are compared as text, not by code: "1.2" and "1.2.0" have equal codes but still
    // count as different.
    if (base != PackageVersionName()) {
        ZqFrame::Log::Info("check resource: build packageVersionName " + PackageVersionName() +
                           " != baseVersionName " + base);
        const std::string root = GameEnvironment::AssetRootPath();
        if (std::filesystem::exists(root)) {
            ZqFrame::Log::Info("clean externalPath " + root);
            // This removes the downloaded "Resource.ini_" together with the bundles, so the next
            // start reads the packaged file. The empty folder is made again at once.
            std::filesystem::remove_all(root);
            std::filesystem::create_directories(root);
        }
        // Without this, a failed request would leave the versions of the wiped resources in the
        // table.
        _configRes.clear();
        // The result is not compared again: the packaged resources are taken whatever base version
        // they name.
        co_yield ReadPackagedResources();
        ShowVersions("[VersionInfo] reset");
    }
    ZqFrame::Log::Info("[VersionInfo] Initialize Initialize:{0:#.000}s",
                       {Engine::Time::RealtimeSinceStartup() - start});
}

} // namespace ZqPlugins
