#pragma once

#include "reflect/markers.h"

#include <string>

namespace ZqFrame {

/// Puts a log archive into a cloud object store, then deletes the local file. Scripts pass where and how.
class ZQ_CLASS AliyunOssSDK {
public:
    static void AliyunOssSDk() {}

    /// `param` holds six fields separated by "|": endpoint, access key id, access key secret, bucket, local
    /// path and object name. What is wrong with it goes to the engine console, without the secret. Each call
    /// uses its own endpoint and keys; a new upload abandons one still running, whose file then stays.
    static void UploadLogFile(const std::string& param);
};

} // namespace ZqFrame
