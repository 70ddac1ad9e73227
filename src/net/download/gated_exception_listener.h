#pragma once

#include "net/download/exception_listener.h"

namespace ZqFrame {

/// Hands a worker's reports on to another listener while `IsPassing` says so, and drops them otherwise.
class GatedExceptionListener : public ExceptionListener {
public:
    void notifyMemoryFull(int downloadedCount, int totalSize, const std::string& des,
                          std::int64_t space_usable) override {
        if (IsPassing()) {
            Target().notifyMemoryFull(downloadedCount, totalSize, des, space_usable);
        }
    }

    void notifyWebAuth(const std::string& message) override {
        if (IsPassing()) {
            Target().notifyWebAuth(message);
        }
    }

    void notifyDownloadError(int downloadedCount, int totalSize, const std::string& message) override {
        if (IsPassing()) {
            Target().notifyDownloadError(downloadedCount, totalSize, message);
        }
    }

protected:
    /// Asked at each report, from the worker's thread.
    virtual bool IsPassing() = 0;
    /// Where a report goes; asked only once it passes.
    virtual ExceptionListener& Target() = 0;
};

} // namespace ZqFrame
