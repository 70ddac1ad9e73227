#pragma once

#include "runtime/bytes.h"

#include <atomic>
#include <string>

namespace Engine {

/// Puts files into a bucket of an object store over HTTP, with each request signed by the access key.
///
/// A put goes to ENDPOINT/BUCKET/OBJECT with the headers "Date", "Content-MD5" and "Content-Type" and
/// "Authorization: ZQ1-HMAC-SHA256 KEY_ID:SIGNATURE", where the signature is the Base64 of the HMAC-SHA256,
/// under the secret, of the lines method, Content-MD5, Content-Type, Date and "/BUCKET/OBJECT". The secret
/// itself never leaves the client. Any thread may use it; a put blocks its thread.
class ObjectStoreClient {
public:
    ObjectStoreClient(std::string endpoint, std::string accessKeyId, std::string accessKeySecret);

    /// Throws `IoError` with the reason when the file cannot be read or the store refuses it. A set `stop`
    /// ends the put early, as a failure.
    void PutObject(const std::string& bucketName, const std::string& objectName, const std::string& localPath,
                   const std::atomic<bool>* stop = nullptr) const;

    /// The signature of a request, for servers that check it.
    static std::string Sign(std::string_view secret, std::string_view method, std::string_view contentMd5,
                            std::string_view contentType, std::string_view date, std::string_view resource);

    static std::string Base64(ByteView bytes);

private:
    std::string _endpoint;
    std::string _accessKeyId;
    std::string _accessKeySecret;
};

} // namespace Engine
