#pragma once

#include "core/objects/zq_object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZqFrame {

/// One asset of a bundle, as a manifest lists it.
struct ZQ_DATA ZqAssetDesc {
    std::string AssetName;
    int MemorySize = 0;
    int MemoryUsageFlag = 0;
    std::int64_t lastWriteTime = 0;
};

/// One bundle of a manifest.
class ZQ_CLASS ZqAssetbundleDesc final : public Engine::Object {
public:
    static constexpr std::string_view ZeroHash = "00000000000000000000000000000000";

    std::string Name;
    /// What a read of the file must match; 0 leaves it unchecked.
    std::uint32_t CRC = 0;
    /// 32 hexadecimal digits, kept as the manifest writes it.
    std::string Hash = std::string(ZeroHash);
    /// Empty for the platform entry.
    std::vector<ZqAssetDesc> Assets;
};

/// One bundle of an additional or cloud folder.
class ZQ_CLASS ZqAssetbundleAdditionDesc final : public Engine::Object {
public:
    /// None for a name that only has a default mapping.
    Engine::Ref<ZqAssetbundleDesc> bundleDesc;
    /// The folder, with forward slashes and a trailing "/".
    std::string bundleBaseUrl;
    /// Used in place of this bundle while it has no description.
    std::string defaultBundlePath;

    /// Shares the description.
    Engine::Ref<ZqAssetbundleAdditionDesc> Clone() const;
};

} // namespace ZqFrame
