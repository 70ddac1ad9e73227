#pragma once

#include <cstdint>
#include <string>

namespace ZqFrame {

/// What a download worker tells its download service about, from the worker's thread.
class ExceptionListener {
public:
    virtual ~ExceptionListener() = default;

    virtual void notifyMemoryFull(int downloadedCount, int totalSize, const std::string& des,
                                  std::int64_t space_usable) = 0;

    /// A login page stands between the device and the server.
    virtual void notifyWebAuth(const std::string& message) = 0;
    virtual void notifyDownloadError(int downloadedCount, int totalSize, const std::string& message) = 0;
};

} // namespace ZqFrame
