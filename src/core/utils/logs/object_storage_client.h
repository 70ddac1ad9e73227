#pragma once

#include "runtime/ref.h"

#include <string>

namespace Engine {
class WebRequest;
}

namespace ZqFrame {

/// Puts files into buckets of an object store over HTTP: a PUT of the file to endpoint/bucket/object,
/// signed with an HMAC-SHA1 of the method, content type, date and resource under the access key secret.
/// The endpoint may name its scheme; https is the default. Main thread only.
class ObjectStorageClient {
public:
    ObjectStorageClient(std::string endpoint, std::string accessKeyId, std::string accessKeySecret);

    /// Starts the upload; the request tells when it has ended and how. Throws `IoError` for a file that
    /// cannot be read.
    Engine::Ref<Engine::WebRequest> PutObject(const std::string& bucketName, const std::string& objectName,
                                              const std::string& localPath) const;

    /// The value of the "Authorization" header for a request of these parts.
    std::string Authorization(const std::string& method, const std::string& contentType,
                              const std::string& date, const std::string& resource) const;

private:
    std::string _endpoint;
    std::string _accessKeyId;
    std::string _accessKeySecret;
};

} // namespace ZqFrame
