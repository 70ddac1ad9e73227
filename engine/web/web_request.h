#pragma once

#include "runtime/bytes.h"
#include "scene/routine.h"
#include "web/web_form.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class WebRequest;

/// The sending of a web request; done when its response is in or it has failed.
class ZQ_CLASS WebRequestOperation final : public AsyncOperation {
public:
    ZQ_PROPERTY Ref<WebRequest> Request() const { return _request; }

private:
    friend class WebRequest;

    Ref<WebRequest> _request;
};

/// One HTTP exchange that runs while frames go on: nothing in it blocks the frame that starts or polls it.
///
/// http and https go over the network, with the server's certificate checked and redirects followed only to
/// http and https. "file://PATH", "jar:file://PACKAGE!assets/NAME" and bare paths read the file on a worker
/// and answer code 200, so start-up reads packaged files the same way. Main thread only.
class ZQ_CLASS WebRequest final : public Object {
public:
    enum class ZQ_ENUM Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    static Ref<WebRequest> Get(std::string url);
    /// Sends the form's data with its "Content-Type".
    static Ref<WebRequest> Post(std::string url, const Ref<WebForm>& form);
    static Ref<WebRequest> Post(std::string url, Bytes body, std::string contentType);
    static Ref<WebRequest> Put(std::string url, Bytes body);
    static Ref<WebRequest> Head(std::string url);

    ZQ_NATIVE WebRequest(std::string method, std::string url);

    ZQ_PROPERTY const std::string& Url() const { return _url; }
    ZQ_PROPERTY const std::string& Method() const { return _method; }

    /// Whole seconds for the whole exchange; 0, the default, waits for ever.
    ZQ_PROPERTY int Timeout() const { return _timeout; }
    ZQ_PROPERTY void SetTimeout(int seconds) { _timeout = seconds; }
    /// 0 follows none.
    ZQ_PROPERTY int RedirectLimit() const { return _redirectLimit; }
    ZQ_PROPERTY void SetRedirectLimit(int limit) { _redirectLimit = limit; }

    /// "Accept-Encoding" also makes the response be decoded.
    void SetRequestHeader(const std::string& name, const std::string& value);
    ZQ_PROPERTY const Bytes& UploadData() const { return _upload; }
    ZQ_PROPERTY void SetUploadData(Bytes data);

    /// Once only; a second call answers the first operation.
    Ref<WebRequestOperation> SendWebRequest();

    /// Ends it as a connection error, "Request aborted". Nothing happens once it is done.
    void Abort();
    /// Aborts it and lets go of the response.
    void Dispose();

    ZQ_PROPERTY bool IsDone() const { return _result != Result::InProgress; }
    ZQ_PROPERTY Result GetResult() const { return _result; }
    /// Of the last response; 0 while none has come.
    ZQ_PROPERTY long ResponseCode() const { return _responseCode; }
    /// Empty unless it failed.
    ZQ_PROPERTY const std::string& Error() const { return _error; }

    ZQ_PROPERTY const Bytes& DownloadedData() const { return _downloaded; }
    /// Without a byte order mark.
    ZQ_PROPERTY std::string DownloadedText() const;
    /// Case does not matter; empty when missing.
    std::string GetResponseHeader(std::string_view name) const;

    /// Form and query escaping: letters, digits and "-_.~" stay, a blank becomes "+", the rest "%XX".
    static std::string EscapeURL(std::string_view text);
    /// Undoes both "%XX" and "+"; a broken escape stays as it is.
    static std::string UnEscapeURL(std::string_view text);

    /// Whether the address is read from the file system.
    ZQ_NATIVE static bool IsLocal(std::string_view url);

    /// A file of trusted certificates in place of the system's, for a private test server. Empty returns to
    /// the system's.
    ZQ_NATIVE static void SetTrustedCertificates(std::string file);

private:
    void SendOverNetwork();
    void ReadLocalFile();
    void Finish(Result result, long code, std::string error);

    std::string _method;
    std::string _url;
    int _timeout = 0;
    int _redirectLimit = 32;
    std::vector<std::pair<std::string, std::string>> _requestHeaders;
    Bytes _upload;
    bool _hasUpload = false;

    /// The operation points back at the request, so the request holds it only while it is in flight.
    Weak<WebRequestOperation> _operation;
    Ref<WebRequestOperation> _inFlight;
    bool _isSent = false;
    std::uint64_t _transfer = 0;
    Result _result = Result::InProgress;
    long _responseCode = 0;
    std::string _error;
    Bytes _downloaded;
    std::vector<std::pair<std::string, std::string>> _responseHeaders;
};

} // namespace Engine
