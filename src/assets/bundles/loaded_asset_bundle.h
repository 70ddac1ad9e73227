#pragma once

#include "bundle/bundle.h"

namespace ZqFrame {

/// An opened bundle and how often it was asked for.
class ZQ_CLASS LoadedAssetBundle final : public Engine::Object {
public:
    explicit LoadedAssetBundle(Engine::Ref<Engine::Bundle> assetBundle)
        : m_AssetBundle(std::move(assetBundle)) {}

    Engine::Ref<Engine::Bundle> m_AssetBundle;
    int m_ReferencedCount = 1;
};

} // namespace ZqFrame
