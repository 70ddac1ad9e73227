#pragma once

#include "reflect/markers.h"

#include <string>
#include <utility>

namespace ZqFrame {

/// An optional suffix of bundle and asset names.
class ZQ_CLASS ResourceVariante {
public:
    static void SetVarianteName(std::string variant) { _variantName = std::move(variant); }
    /// Appends the suffix to both when the suffixed bundle exists.
    static bool CheckAssetVariante(std::string& assetbundle, std::string& assetName);

private:
    static inline std::string _variantName;
};

} // namespace ZqFrame
