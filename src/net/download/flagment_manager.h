#pragma once

#include "net/download/down_flagment.h"
#include "runtime/ref.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace ZqFrame {

/// The fragments of one run of a resumable download: it hands them to workers one at a time, measures the
/// speed and keeps the progress file (".ccfg").
///
/// The progress file is little-endian int32s: version 2, the guid of the URL, the fragment count, then per
/// fragment its index, size, first byte, last byte and downloaded count.
class ZQ_CLASS FlagmentManager : public Engine::Object {
public:
    static constexpr int c_version = 2;

    /// Fragments of `flagmentSize` bytes, the last one shorter; none for a size of 0 or less. A fragment
    /// size of 0 or less for a file throws `ArgumentError`.
    FlagmentManager(int fileSize, int flagmentSize);

    /// Set by `close`: nothing more is handed out and the workers stop.
    ZQ_PROPERTY bool Exit() const { return _exit; }
    ZQ_PROPERTY void SetExit(bool exit) { _exit = exit; }

    int getFlagmentCount() const { return static_cast<int>(_flagList.size()); }
    /// None out of range.
    Engine::Ref<DownFlagment> getFlagmentAt(int index) const;
    /// The first fragment that is neither handed out nor complete, now handed out; none after `close`.
    Engine::Ref<DownFlagment> fetchNextFlagment();
    void releaseFlagment(const Engine::Ref<DownFlagment>& flagment);
    int getDownloadingFlagmentCount();
    void close() { _exit = true; }

    int getDownloadedCount() const;
    int getTotalSize() const;
    /// KiB a second, measured at most once a second; 0 at the first call.
    int getNetworkSpeed();

    /// Writes the progress file from its start, leaving what lies past the records. A failure is logged.
    bool SerializeToFile(const std::string& path, int guid);
    /// Appends the fragments of the progress file. A file of another URL, a damaged one or one whose
    /// fragments do not tile a file with sound counts is refused, and the caller starts afresh.
    bool DeserializeFromFile(const std::string& path, int guid);

    /// The guid of a URL in the progress file.
    static int GuidOf(const std::string& url);

private:
    bool ReadRecords(const std::string& path, int guid);
    bool RecordsAreSound() const;

    std::mutex _lock;
    std::vector<Engine::Ref<DownFlagment>> _flagList;
    std::atomic<bool> _exit = false;
    int _lastDownloadedCount = 0;
    std::int64_t _lastCountTime = 0;
    int _lastNetworkSpeed = 0;
};

} // namespace ZqFrame
