#pragma once

#include "reflect/markers.h"
#include "runtime/object.h"

#include <atomic>

namespace ZqFrame {

/// One byte range of a resumable download: where it lies in the remote file and how much of it is
/// already in the data file, counted from its start. Offsets are 32-bit: downloads stay below 2 GiB.
class ZQ_CLASS DownFlagment : public Engine::Object {
public:
    DownFlagment(int index, int flagmentSizeTotal, int startRange, int endRange, int downloadedCount);

    ZQ_PROPERTY int mFlagmentIndex() const { return _index; }
    ZQ_PROPERTY void SetmFlagmentIndex(int value) { _index = value; }
    ZQ_PROPERTY int mFlagmentSizeTotal() const { return _sizeTotal; }
    ZQ_PROPERTY void SetmFlagmentSizeTotal(int value) { _sizeTotal = value; }
    /// The first byte, inclusive.
    ZQ_PROPERTY int mStartRange() const { return _startRange; }
    ZQ_PROPERTY void SetmStartRange(int value) { _startRange = value; }
    /// The last byte, inclusive.
    ZQ_PROPERTY int mEndRange() const { return _endRange; }
    ZQ_PROPERTY void SetmEndRange(int value) { _endRange = value; }

    /// Handed to a worker; changed under the table's lock.
    bool Downloading = false;

    /// Bytes of the range already in the data file, counted from its first byte.
    ZQ_PROPERTY int mDownloadedCount() const { return _downloadedCount; }
    ZQ_PROPERTY void SetmDownloadedCount(int value) { _downloadedCount = value; }

    int getDownloadCount() const { return _downloadedCount; }
    /// Only once the bytes are in the data file, so that a saved count never claims missing bytes.
    void addDownloadCount(int count) { _downloadedCount += count; }
    ZQ_PROPERTY bool IsComplete() const { return _downloadedCount >= _sizeTotal; }

private:
    int _index;
    int _sizeTotal;
    int _startRange;
    int _endRange;
    std::atomic<int> _downloadedCount;
};

} // namespace ZqFrame
