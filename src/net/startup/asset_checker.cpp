#include "net/startup/asset_checker.h"

#include "core/config/game_environment.h"
#include "core/utils/files/crc.h"
#include "net/version/version_info.h"
#include "runtime/text.h"

#include <charconv>
#include <filesystem>
#include <fstream>

namespace ZqPlugins {
namespace {

namespace fs = std::filesystem;

std::string ManifestPath() {
    return GameEnvironment::AssetRootPath() + "AssetDatabase.manifest";
}

/// White space around the number is allowed, as the asset system allows it when it reads the same lines.
template <class T>
bool ParseWhole(std::string_view text, T& value, int base) {
    text = Engine::Trim(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

std::string TrimLine(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
        line.pop_back();
    }
    return line;
}

std::int64_t FileCrc(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return 0;
    }
    ZqFrame::CRC crc;
    Engine::Bytes block(AssetChecker::ReadBlock);
    while (file) {
        file.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
        const auto count = static_cast<std::uint32_t>(file.gcount());
        if (count > 0) {
            crc.Update(block, 0, count);
        }
    }
    return file.bad() ? 0 : crc.GetDigest();
}

void RemoveIfThere(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

} // namespace

void AssetChecker::OnFirstFrame() {
    Init();
    StartRoutine(Check());
}

void AssetChecker::Init() {
    _version = 0;
    _crc = 0;
    std::ifstream manifest(ManifestPath());
    std::string first;
    if (manifest && std::getline(manifest, first)) {
        first = TrimLine(first);
        const std::size_t equals = first.find('=');
        const std::string_view number = equals == std::string::npos
                                            ? std::string_view(first)
                                            : std::string_view(first).substr(equals + 1);
        std::string second;
        if (!ParseWhole(number, _version, 10)) {
            _version = 0;
        } else if (std::getline(manifest, second) && !TrimLine(second).empty() &&
                   !ParseWhole(std::string_view(TrimLine(second)), _crc, 16)) {
            _version = 0;
            _crc = 0;
        }
    }
    _assemblyCrc = FileCrc(GameEnvironment::AssemblyPath());
}

Engine::Steps AssetChecker::Check() {
    co_yield VersionInfo::Initialize();
    const bool newer = _version > VersionInfo::ResourceVersionCode();
    if (newer && _crc != 0 && _crc == _assemblyCrc) {
        _complete = true;
        co_return;
    }
    RemoveIfThere(GameEnvironment::AssemblyPath());
    if (!(newer && _crc == 0)) {
        RemoveIfThere(ManifestPath());
    }
    _complete = true;
}

} // namespace ZqPlugins
