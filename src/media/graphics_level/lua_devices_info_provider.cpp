/*
 * Parses the configuration text into chip rows for the device grading. Each line is split at the
 * tab, then the grade is read and the names are split; a line that fails a step is skipped without
 * stopping the rest, so one bad row costs only itself.
 */
#include "media/graphics_level/lua_devices_info_provider.h"

#include "core/log/diagnostic.h"

#include <charconv>
#include <ranges>

namespace ZqFrame {

namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (const auto piece : std::views::split(text, separator)) {
        pieces.emplace_back(piece.begin(), piece.end());
    }
    return pieces;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "3" gives 3, while "3x" and an empty text give no value.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

void LuaDevicesInfoProvider::LoadStaticData(std::vector<GraphicDeviceInfo>& devicesLst) {
    std::string text = _configuration;
    // With "\r\n" line ends, a leftover "\r" would stick to the grade and make ParseInt reject it.
    std::erase(text, '\r');
    int rows = 0;
    for (const auto& line : Split(text, '\n')) {
        if (line.empty()) {
            continue;
        }
        const auto fields = Split(line, '\t');
        if (fields.size() != 2) {
            Diagnostic::Error("LuaDevicesInfoProvider.LoadStaticData parser error:" + line, true);
            continue;
        }
        const auto level = ParseInt(fields[1]);
        if (!level) {
            Diagnostic::Error("LuaDevicesInfoProvider.LoadStaticData parser level error:" + line, true);
            continue;
        }
        auto names = Split(fields[0], '|');
        // The chip lookup compares the first two names, so a row with fewer could not match.
        if (names.size() < 2) {
            Diagnostic::Error("LuaDevicesInfoProvider.LoadStaticData parser nameAndVersion error:" + line,
                              true);
            continue;
        }
        devicesLst.push_back({std::move(names), *level});
        ++rows;
    }
    Diagnostic::Log("LuaDevicesInfoProvider.LoadStaticData devicesLst:" + std::to_string(rows), true);
}

} // namespace ZqFrame
