/*
 * Makes four cache presets on demand, each at its first use, and then hands out the same shared
 * object for the rest of the process. A change made to one is therefore seen by all its users.
 */
#include "core/config/download_cache_info.h"

#include "core/config/zq_frame_config.h"

namespace ZqFrame {
namespace {

// `folder` is the default and `key` the name it is stored under; both are strings, so swapping
// them would still compile.
Engine::Ref<DownloadCacheInfo> Preset(int files, int memory, const std::string& folder,
                                      const std::string& key) {
    return Engine::New<DownloadCacheInfo>(files, memory, ZqFrameConfig::GetPath(folder, key));
}

} // namespace

const Engine::Ref<DownloadCacheInfo>& DownloadCacheInfo::Temp_Cache() {
    // Initialised once even if several threads arrive together. The limits are 100 files and 6
    // images in memory.
    static const Engine::Ref<DownloadCacheInfo> preset = Preset(100, 6, "Cache/Temp", "TempCache");
    return preset;
}

const Engine::Ref<DownloadCacheInfo>& DownloadCacheInfo::Stranger_Cache() {
    static const Engine::Ref<DownloadCacheInfo> preset =
        Preset(100, 5, "Cache/StrangerHead", "StrangerHeadCache");
    return preset;
}

const Engine::Ref<DownloadCacheInfo>& DownloadCacheInfo::Friend_Cache() {
    static const Engine::Ref<DownloadCacheInfo> preset =
        Preset(300, 10, "Cache/FriendHead", "FriendHeadCache");
    return preset;
}

const Engine::Ref<DownloadCacheInfo>& DownloadCacheInfo::Activity_Cache() {
    static const Engine::Ref<DownloadCacheInfo> preset =
        Preset(100, 10, "Cache/ActivityImage", "ActivityImageCache");
    return preset;
}

} // namespace ZqFrame
