#include "core/utils/logs/object_storage_client.h"

#include "core/utils/files/file_utils.h"
#include "runtime/date_time.h"
#include "runtime/errors.h"
#include "web/web_request.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>

namespace ZqFrame {
namespace {

constexpr std::string_view ContentType = "application/octet-stream";

/// An HTTP date: "Mon, 09 Mar 2024 14:05:59 GMT".
std::string HttpDate(Engine::DateTime time) {
    static constexpr std::array<const char*, 7> Days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return std::string(Days[static_cast<std::size_t>(time.DayOfWeek())]) + ", " + time.ToString("dd") + " " +
           Months[static_cast<std::size_t>(time.Month() - 1)] + " " + time.ToString("yyyy HH:mm:ss") + " GMT";
}

/// Percent-escapes what a path segment cannot hold, keeping the slashes between segments.
std::string EscapePath(std::string_view path) {
    static constexpr std::string_view Kept = "-_.~/";
    std::string escaped;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || Kept.find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            static constexpr std::string_view Digits = "0123456789ABCDEF";
            escaped += '%';
            escaped += Digits[byte >> 4];
            escaped += Digits[byte & 0xF];
        }
    }
    return escaped;
}

std::string Base64(Engine::ByteView bytes) {
    std::string encoded(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    encoded.resize(static_cast<std::size_t>(length));
    return encoded;
}

} // namespace

ObjectStorageClient::ObjectStorageClient(std::string endpoint, std::string accessKeyId,
                                         std::string accessKeySecret)
    : _endpoint(std::move(endpoint)),
      _accessKeyId(std::move(accessKeyId)),
      _accessKeySecret(std::move(accessKeySecret)) {
    if (!_endpoint.starts_with("http://") && !_endpoint.starts_with("https://")) {
        _endpoint = "https://" + _endpoint;
    }
    while (_endpoint.ends_with('/')) {
        _endpoint.pop_back();
    }
}

Engine::Ref<Engine::WebRequest> ObjectStorageClient::PutObject(const std::string& bucketName,
                                                               const std::string& objectName,
                                                               const std::string& localPath) const {
    std::optional<Engine::Bytes> content = FileUtils::getDataFromFile(localPath);
    if (!content) {
        throw Engine::IoError("Could not find the file: " + localPath);
    }
    const std::string resource = "/" + bucketName + "/" + objectName;
    const std::string date = HttpDate(Engine::DateTime::UtcNow());
    const auto request = Engine::WebRequest::Put(_endpoint + EscapePath(resource), std::move(*content));
    request->SetRequestHeader("Date", date);
    request->SetRequestHeader("Content-Type", std::string(ContentType));
    request->SetRequestHeader("Authorization",
                              Authorization("PUT", std::string(ContentType), date, resource));
    request->SendWebRequest();
    return request;
}

std::string ObjectStorageClient::Authorization(const std::string& method, const std::string& contentType,
                                               const std::string& date, const std::string& resource) const {
    const std::string signed_ = method + "\n\n" + contentType + "\n" + date + "\n" + resource;
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    HMAC(EVP_sha1(), _accessKeySecret.data(), static_cast<int>(_accessKeySecret.size()),
         reinterpret_cast<const unsigned char*>(signed_.data()), signed_.size(), digest.data(), &length);
    return "OSS " + _accessKeyId + ":" + Base64({digest.data(), length});
}

} // namespace ZqFrame
