#pragma once

#include "reflect/markers.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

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

    /// Waits for the upload under way, for tests and shutdown.
    ZQ_NATIVE static void WaitForUpload();

private:
    struct Upload {
        /// Shared with the thread, which may outlive an abandoned upload.
        std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
        std::thread thread;
    };

    static void Abandon();

    static inline std::unique_ptr<Upload> _upload;
};

} // namespace ZqFrame
