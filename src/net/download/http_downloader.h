#pragma once

#include "net/download/exception_listener.h"
#include "net/download/flagment_manager.h"
#include "web/http_body_stream.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ZqFrame {

/// Fetches the rest of one fragment of a download into its place in the data file, or asks the server for
/// the file's size. Every call blocks its thread; it is made on download threads, never the main one.
/// Bad statuses are retried on the next proxy host; redirects to http and https are followed, a few at most.
class HttpDownloader {
public:
    /// Retries of one connection on a bad status.
    static inline int DefaultRetryTimes = 3;
    static constexpr int MaxRedirects = 8;

    /// True when the fragment is complete or the download is being stopped; false on any failure, after
    /// which the bytes already counted stay counted.
    bool startDownloadFile(const std::string& fileURL, const std::string& savePath,
                           const Engine::Ref<DownFlagment>& flagment,
                           const Engine::Ref<FlagmentManager>& flagmentManager, ExceptionListener* listener);
    /// 0 when no connection could be opened.
    static std::int64_t getTotalSizeInNetStream(const std::string& fileURL, ExceptionListener* listener);
    /// Fills up to `len` bytes at `off`, fewer only at the end of the stream or when the stream breaks after
    /// some arrived; a break before any arrived throws.
    int readFully(Engine::HttpBodyStream& netStream, std::uint8_t* b, int off, int len);

    /// The size after the last "/" of a content range, or -1.
    static std::int64_t getTotalSizeInRange(const std::string& rangeStr);

private:
    static std::unique_ptr<Engine::HttpBodyStream> getNetStream(std::string url, std::int64_t startRange,
                                                                std::int64_t endRange,
                                                                ExceptionListener* listener, int retryTimes,
                                                                int proxyIndex, int redirects);
    static std::unique_ptr<Engine::HttpBodyStream> Connect(const std::string& url, std::int64_t startRange,
                                                           std::int64_t endRange);
    /// Moves a body to the byte of the file at `start`, whatever range the server chose to send.
    void SkipToRangeStart(Engine::HttpBodyStream& netStream, std::int64_t start);
};

} // namespace ZqFrame
