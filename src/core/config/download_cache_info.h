#pragma once

#include "runtime/ref.h"

#include <string>

namespace ZqFrame {

/// A cache of downloaded images: its folder under the application's storage, and how many files and
/// in-memory images it keeps. The folder of each preset is read from the key-value store, where the default
/// is written on first use.
class ZQ_CLASS DownloadCacheInfo final : public Engine::Object {
public:
    /// Relative to the storage path, without a trailing "/".
    std::string cachePath;
    int Max_CacheFile = 0;
    int Max_CacheMemory = 0;

    DownloadCacheInfo(int maxCacheFile, int maxCacheMemory, std::string path)
        : cachePath(std::move(path)), Max_CacheFile(maxCacheFile), Max_CacheMemory(maxCacheMemory) {}

    ZQ_PROPERTY static const Engine::Ref<DownloadCacheInfo>& Temp_Cache();
    ZQ_PROPERTY static const Engine::Ref<DownloadCacheInfo>& Stranger_Cache();
    ZQ_PROPERTY static const Engine::Ref<DownloadCacheInfo>& Friend_Cache();
    ZQ_PROPERTY static const Engine::Ref<DownloadCacheInfo>& Activity_Cache();
};

} // namespace ZqFrame
