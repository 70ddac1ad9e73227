/*
 * Turns manifest text into bundle descriptions in one forward pass. Lines hands out views into the
 * text, and Read consumes two header lines and then pairs of lines, one for the bundle and one for
 * its assets. The bundle line is strict and throws on a malformed field, whereas asset items are
 * lenient. Read catches such errors inside its loop, so the version and the finished bundles
 * survive.
 */
#include "assets/database/manifest_reader.h"

#include "core/log/diagnostic.h"
#include "runtime/errors.h"
#include "runtime/text.h"

#include <charconv>

namespace ZqFrame {
namespace {

/// Walks the text line by line, stopping at its end or at a NUL.
class Lines {
public:
    explicit Lines(std::string_view text) : _text(text.substr(0, text.find('\0'))) {}

    bool HasMore() const { return _position < _text.size(); }

    // The position moves past the newline, so a text that ends in one newline yields no extra
    // empty line. Dropping the carriage return lets Windows line endings parse the same way.
    std::string_view Next() {
        const std::size_t end = std::min(_text.find('\n', _position), _text.size());
        std::string_view line = _text.substr(_position, end - _position);
        _position = end + 1;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        return line;
    }

private:
    std::string_view _text;
    std::size_t _position = 0;
};

// The number must fill the whole trimmed text: " 12 " gives 12, while "12x", an empty text or a
// value too large for the type gives nothing.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    text = Engine::Trim(text);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return number;
}

bool IsHash(std::string_view text) {
    return text.size() == 32 &&
           std::ranges::all_of(text, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Every field is checked before the description is created. Fields after the third are ignored,
// and the hash is stored in lower case so that its spelling in the file does not matter.
Engine::Ref<ZqAssetbundleDesc> ReadBundleLine(std::string_view line) {
    const std::vector<std::string> fields = Engine::Split(line, "|");
    if (fields.size() < 3) {
        throw Engine::FormatError("Bad bundle line in AssetDatabase.manifest: " + std::string(line));
    }
    const std::optional<std::uint32_t> crc = ParseWhole<std::uint32_t>(fields[1]);
    if (!crc) {
        throw Engine::FormatError("Bad CRC in AssetDatabase.manifest: " + fields[1]);
    }
    if (!IsHash(fields[2])) {
        throw Engine::FormatError("Bad hash in AssetDatabase.manifest: " + fields[2]);
    }
    if (!ManifestReader::IsSafeName(fields[0])) {
        throw Engine::FormatError("Refused bundle name in AssetDatabase.manifest: " + fields[0]);
    }
    const auto desc = Engine::New<ZqAssetbundleDesc>();
    desc->Name = fields[0];
    desc->CRC = *crc;
    desc->Hash = Engine::ToLower(fields[2]);
    return desc;
}

// An item without exactly two parts is skipped, and an unreadable size becomes 0: "a,1|b|c,x"
// gives a with 1 and c with 0.
std::vector<ZqAssetDesc> ReadAssetsLine(std::string_view line) {
    std::vector<ZqAssetDesc> assets;
    if (line.empty()) {
        return assets;
    }
    for (const std::string& item : Engine::Split(line, "|")) {
        const std::vector<std::string> parts = Engine::Split(item, ",");
        if (parts.size() == 2) {
            assets.push_back({.AssetName = parts[0], .MemorySize = ParseWhole<int>(parts[1]).value_or(0)});
        }
    }
    return assets;
}

} // namespace

int ManifestReader::ParseVersion(std::string_view line) {
    const std::size_t equals = line.find('=');
    return ParseWhole<int>(equals == std::string_view::npos ? line : line.substr(equals + 1)).value_or(0);
}

int ManifestReader::Read(std::string_view text, BundleDescMap& bundles) {
    bundles.clear();
    Lines lines(text);
    const int version = ParseVersion(lines.Next());
    lines.Next();
    try {
        while (lines.HasMore()) {
            const std::string_view line = lines.Next();
            // An empty line is accepted only as the last one. Anywhere else in a bundle's place it
            // fails as a bad bundle line and ends the loop.
            if (line.empty() && !lines.HasMore()) {
                break;
            }
            const Engine::Ref<ZqAssetbundleDesc> desc = ReadBundleLine(line);
            if (!lines.HasMore()) {
                throw Engine::FormatError("The bundle " + desc->Name + " has no assets line");
            }
            desc->Assets = ReadAssetsLine(lines.Next());
            // Stored only once both lines are read, so a bundle without its assets line never
            // enters the map. A repeated name replaces the earlier description.
            bundles[desc->Name] = desc;
        }
    } catch (const std::exception& error) {
        Diagnostic::Error(error.what(), true);
    }
    return version;
}

// Backslashes count as separators, so "ui\..\x" is refused just like "ui/../x". Only a whole ".."
// part matters, which lets "a..b" pass; a colon is refused anywhere in the name.
bool ManifestReader::IsSafeName(std::string_view name) {
    if (name.empty() || name.starts_with('/') || name.starts_with('\\') ||
        name.find(':') != std::string::npos) {
        return false;
    }
    std::string normal(name);
    std::replace(normal.begin(), normal.end(), '\\', '/');
    return std::ranges::none_of(Engine::Split(normal, "/"),
                                [](const std::string& part) { return part == ".."; });
}

} // namespace ZqFrame
