#include "net/download/down_flagment.h"

namespace ZqFrame {

DownFlagment::DownFlagment(int index, int flagmentSizeTotal, int startRange, int endRange,
                           int downloadedCount)
    : _index(index),
      _sizeTotal(flagmentSizeTotal),
      _startRange(startRange),
      _endRange(endRange),
      _downloadedCount(downloadedCount) {}

} // namespace ZqFrame
