#pragma once

#include "runtime/object.h"

#include <fstream>
#include <mutex>
#include <string>

namespace ZqPlugins {

/// The launcher's own plain-text log, kept apart from the framework log: one dated line and an empty line
/// an entry, flushed at once. A file above 5 MiB starts over. Any thread may write.
class ZQ_CLASS GLLogger final : public Engine::Object {
public:
    static constexpr std::uintmax_t MaxFileSize = 5'242'880;

    explicit GLLogger(const std::string& filePath);

    /// Adds the local date and time.
    void WriteLog(const std::string& text);
    /// Nothing after `Shutdown`; a failure to write is ignored.
    void SaveLogToFile(const std::string& line);
    /// Closes the file; a second call does nothing.
    void Shutdown();

private:
    std::mutex _lock;
    std::ofstream _outputStream;
    bool _shutdowned = false;
};

} // namespace ZqPlugins
