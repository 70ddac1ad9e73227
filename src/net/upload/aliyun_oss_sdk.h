#pragma once

#include "reflect/markers.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
class ObjectStoreClient;
}

namespace ZqFrame {

/// Puts a local file into a bucket of the object store on a thread of its own, then deletes the file.
class ZQ_CLASS AliyunOssSDK {
public:
    AliyunOssSDK() = default;

    /// `param` is "endpoint|accessKeyId|accessKeySecret|bucketName|localPath|objectName". Each call uses its
    /// own endpoint and keys. A new upload abandons one under way, whose file stays. Problems go to the
    /// console; the secret is never written.
    static void UploadLogFile(const std::string& param);

    /// Kept for scripts that call it before an upload; the client is made by the first upload.
    static void AliyunOssSDk() {}

    /// Waits for the upload under way, and for abandoned ones to see their stop, for tests.
    ZQ_NATIVE static void WaitForUpload();

private:
    struct Upload {
        Upload() = default;
        Upload(const Upload&) = delete;
        Upload& operator=(const Upload&) = delete;
        /// Only when the process ends without a shutdown: the thread is stopped and left, never waited for.
        ~Upload();

        /// Shared with the thread, which may outlive an abandoned upload.
        std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
        std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
        std::thread thread;
    };

    /// Stops the upload under way; it ends at its next progress report and is waited for at shutdown.
    static void Abandon();
    /// At shutdown: gives the upload under way a few seconds to end, stops it then, and waits for every
    /// thread, so that none is left running, or joinable, when the process ends.
    static void FinishAtShutdown();

    static inline std::unique_ptr<Upload> _upload;
    static inline std::vector<std::unique_ptr<Upload>> _abandoned;
};

} // namespace ZqFrame
