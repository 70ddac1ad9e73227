#pragma once

#include "assets/database/zq_asset_desc.h"
#include "runtime/containers.h"

#include <string_view>

namespace ZqFrame {

using BundleDescMap = Engine::OrderedMap<std::string, Engine::Ref<ZqAssetbundleDesc>>;

/// Reads "AssetDatabase.manifest" text: line 1 "key=version", line 2 the code CRC (skipped), then a bundle
/// line "name|crc|hash" and an assets line "name,size|..." per bundle. A bad bundle line is logged and ends
/// the reading; the bundles before it stay. A name that would leave its folder is refused the same way.
class ManifestReader {
public:
    /// The text after the first "=" of a line, or the line; 0 when it is no number.
    static int ParseVersion(std::string_view line);

    /// Answers the version of line 1 and fills `bundles` from line 3 on.
    static int Read(std::string_view text, BundleDescMap& bundles);

    /// Whether a bundle or folder name stays inside the folder it is joined to: not empty, not absolute, and
    /// without a ".." part.
    static bool IsSafeName(std::string_view name);
};

} // namespace ZqFrame
