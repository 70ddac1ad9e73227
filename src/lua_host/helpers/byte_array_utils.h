#pragma once

#include "bundle/asset.h"
#include "runtime/bytes.h"

namespace ZqLua {

/// Hands binary data to scripts, which receive it as a string with the same bytes, zeros included.
class ZQ_CLASS ByteArrayUtils {
public:
    /// The whole array, from its first byte to its last.
    static Engine::Bytes toByteBuffer(const Engine::Bytes& bytes) { return bytes; }
    /// The asset's raw bytes, byte order mark and all. None, or a destroyed asset, is an error.
    static Engine::Bytes getLuaBytes(const Engine::Ref<Engine::TextAsset>& asset) {
        return toByteBuffer(asset->Content());
    }
};

} // namespace ZqLua
