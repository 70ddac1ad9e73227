/*
 * Uploads a file in one blocking, signed HTTP request. PutObject reads the file, derives the
 * digest, date and resource path, has Sign turn them into a signature, and sends the same strings
 * as headers and URL, since a server can only confirm the signature if both agree. Each put has
 * its own libcurl handle and changes no member, so puts on several threads share only the strings
 * set by the constructor. Transport errors and refusals both surface as IoError.
 */
#include "web/object_store_client.h"

#include "host/files.h"
#include "runtime/errors.h"
#include "web/curl_library.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <ctime>
#include <memory>

namespace Engine {
namespace {

constexpr std::string_view ContentType = "application/octet-stream";
constexpr long TimeoutSeconds = 120;

// Uses gmtime_r with a local buffer because puts may run on several threads at once.
std::string HttpDate() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

// Claims every byte as handled: a smaller count would make libcurl fail the transfer, and without
// a write function it would print the response to standard output.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// A result other than 0 makes libcurl abort the transfer; a null context means that the put cannot
// be stopped.
int CheckStop(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* stop = static_cast<const std::atomic<bool>*>(context);
    return stop && *stop ? 1 : 0;
}

} // namespace

ObjectStoreClient::ObjectStoreClient(std::string endpoint, std::string accessKeyId,
                                     std::string accessKeySecret)
    : _endpoint(std::move(endpoint)),
      _accessKeyId(std::move(accessKeyId)),
      _accessKeySecret(std::move(accessKeySecret)) {
    // The resource path brings its own leading slash, so one left here would double it in the URL
    // but not in the signed text.
    while (_endpoint.ends_with('/')) {
        _endpoint.pop_back();
    }
    if (_endpoint.find("://") == std::string::npos) {
        _endpoint = "https://" + _endpoint;
    }
    // Opened on the main thread, before any put runs on another.
    Web::Curl();
}

std::string ObjectStoreClient::Base64(ByteView bytes) {
    return ToBase64(bytes);
}

// The five parts are joined by line breaks, with none after the last. SHA-256 fills 32 bytes of
// the digest buffer, so the result has 44 Base64 characters.
std::string ObjectStoreClient::Sign(std::string_view secret, std::string_view method,
                                    std::string_view contentMd5, std::string_view contentType,
                                    std::string_view date, std::string_view resource) {
    const std::string text = std::string(method) + "\n" + std::string(contentMd5) + "\n" +
                             std::string(contentType) + "\n" + std::string(date) + "\n" +
                             std::string(resource);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
    return Base64({digest, length});
}

void ObjectStoreClient::PutObject(const std::string& bucketName, const std::string& objectName,
                                  const std::string& localPath, const std::atomic<bool>* stop) const {
    // The whole file is held in memory. libcurl does not copy the body it is given below, so this
    // must live until the transfer has ended.
    const Bytes content = Files::Read(localPath);
    const std::string contentMd5 = Base64(Md5(content));
    // Taken once, because the signed date and the one in the header must be identical.
    const std::string date = HttpDate();
    const std::string resource = "/" + bucketName + "/" + objectName;
    const std::string signature = Sign(_accessKeySecret, "PUT", contentMd5, ContentType, date, resource);

    const Web::CurlLibrary& curl = Web::Curl();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl.easy_init(), curl.easy_cleanup);
    curl_slist* headers = nullptr;
    for (const std::string& header :
         {"Date: " + date, "Content-MD5: " + contentMd5, "Content-Type: " + std::string(ContentType),
          "Authorization: ZQ1-HMAC-SHA256 " + _accessKeyId + ":" + signature, std::string("Expect:")}) {
        // The list copies each string, so the temporaries may go. "Expect:" without a value
        // removes that header, which saves waiting for a "100 Continue".
        headers = curl.slist_append(headers, header.c_str());
    }
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers,
                                                                                 curl.slist_free_all);
    char errorText[CURL_ERROR_SIZE] = {};
    const std::string url = _endpoint + resource;
    curl.easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for time-outs, which would be unsafe with puts on several
    // threads.
    curl.easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // The body is set up as for a POST; this changes only the method name sent.
    curl.easy_setopt(easy.get(), CURLOPT_CUSTOMREQUEST, "PUT");
    curl.easy_setopt(easy.get(), CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(content.data()));
    curl.easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(content.size()));
    curl.easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers);
    curl.easy_setopt(easy.get(), CURLOPT_TIMEOUT, TimeoutSeconds);
    curl.easy_setopt(easy.get(), CURLOPT_ERRORBUFFER, errorText);
    curl.easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, Discard);
    // libcurl calls the progress function, and so notices a stop, only while this is 0.
    curl.easy_setopt(easy.get(), CURLOPT_NOPROGRESS, 0L);
    curl.easy_setopt(easy.get(), CURLOPT_XFERINFOFUNCTION, CheckStop);
    curl.easy_setopt(easy.get(), CURLOPT_XFERINFODATA, stop);

    const CURLcode result = curl.easy_perform(easy.get());
    // A stop arrives here too, as an aborted transfer.
    if (result != CURLE_OK) {
        throw IoError("The object " + objectName + " cannot be put: " +
                      (errorText[0] != 0 ? std::string(errorText) : curl.easy_strerror(result)));
    }
    long code = 0;
    curl.easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &code);
    // libcurl counts an answer such as 403 as a successful transfer, so the status is tested
    // separately. Redirects are not followed, so a 3xx is a refusal as well.
    if (code < 200 || code > 299) {
        throw IoError("The object store refused " + objectName + " with status " + std::to_string(code));
    }
}

} // namespace Engine
