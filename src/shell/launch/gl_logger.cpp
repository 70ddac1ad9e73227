/*
 * Writes dated entries to one file under a mutex, which writing and shutdown share so that the
 * stream is not closed in the middle of an entry.
 */
#include "shell/launch/gl_logger.h"

#include "runtime/date_time.h"

#include <filesystem>
#include <system_error>

namespace ZqPlugins {

GLLogger::GLLogger(const std::string& filePath) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(filePath, error);
    // A missing file sets the error and is created by trunc. Exactly 5242880 bytes still appends,
    // one more starts over; the size is not checked again while the log is open.
    const bool append = !error && size <= MaxFileSize;
    _outputStream.open(filePath, append ? std::ios::app : std::ios::trunc);
}

void GLLogger::WriteLog(const std::string& text) {
    SaveLogToFile(Engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss") + " " + text + "\n");
}

void GLLogger::SaveLogToFile(const std::string& line) {
    const std::lock_guard lock(_lock);
    if (_shutdowned || !_outputStream.is_open()) {
        return;
    }
    _outputStream << line << '\n';
    _outputStream.flush();
    // Resets the error flags, since a stream left in a failed state would refuse all later
    // entries.
    _outputStream.clear();
}

void GLLogger::Shutdown() {
    const std::lock_guard lock(_lock);
    if (_shutdowned) {
        return;
    }
    _shutdowned = true;
    _outputStream.close();
}

} // namespace ZqPlugins
