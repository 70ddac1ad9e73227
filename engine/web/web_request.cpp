#include "web/web_request.h"

#include "host/files.h"
#include "runtime/format.h"
#include "runtime/main_thread.h"
#include "runtime/text.h"
#include "web/http_status.h"
#include "web/transfer_pool.h"

#include <memory>

namespace Engine {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

Web::TransferPool& Pool() {
    static Web::TransferPool& pool = *new Web::TransferPool();
    return pool;
}

/// "HTTP/1.1 404 Not Found": the protocol that answered, the code and the standard words for it, whatever
/// words the server put on its status line.
std::string StatusText(const Web::TransferOutcome& outcome) {
    constexpr std::size_t LongestVersion = 8;
    std::string_view version = std::string_view(outcome.statusLine).substr(0, outcome.statusLine.find(' '));
    if (!version.starts_with("HTTP/") || version.size() > LongestVersion) {
        version = "HTTP/1.1";
    }
    std::string text = std::string(version) + " " + std::to_string(outcome.code);
    const std::string_view phrase = HttpReasonPhrase(static_cast<int>(outcome.code));
    if (!phrase.empty()) {
        text += " " + std::string(phrase);
    }
    return text;
}

} // namespace

Ref<WebRequest> WebRequest::Get(std::string url) {
    return New<WebRequest>("GET", std::move(url));
}

Ref<WebRequest> WebRequest::Post(std::string url, const Ref<WebForm>& form) {
    const Ref<WebRequest> request = New<WebRequest>("POST", std::move(url));
    if (form) {
        request->SetUploadData(form->Data());
        request->SetRequestHeader("Content-Type", form->Headers()["Content-Type"]);
    }
    return request;
}

Ref<WebRequest> WebRequest::Post(std::string url, Bytes body, std::string contentType) {
    const Ref<WebRequest> request = New<WebRequest>("POST", std::move(url));
    request->SetUploadData(std::move(body));
    request->SetRequestHeader("Content-Type", contentType);
    return request;
}

Ref<WebRequest> WebRequest::Put(std::string url, Bytes body) {
    const Ref<WebRequest> request = New<WebRequest>("PUT", std::move(url));
    request->SetUploadData(std::move(body));
    return request;
}

Ref<WebRequest> WebRequest::Head(std::string url) {
    return New<WebRequest>("HEAD", std::move(url));
}

WebRequest::WebRequest(std::string method, std::string url)
    : _method(std::move(method)), _url(std::move(url)) {}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    std::erase_if(_requestHeaders,
                  [&](const auto& header) { return EqualsIgnoringCase(header.first, name); });
    _requestHeaders.emplace_back(name, value);
}

void WebRequest::SetUploadData(Bytes data) {
    _upload = std::move(data);
    _hasUpload = true;
}

Ref<WebRequestOperation> WebRequest::SendWebRequest() {
    if (Ref<WebRequestOperation> first = _operation.Lock()) {
        return first;
    }
    const Ref<WebRequestOperation> operation = New<WebRequestOperation>();
    operation->_request = this;
    _operation = operation;
    if (_isSent) {
        // Nothing held the first operation any more: a new one stands for it.
        if (IsDone()) {
            operation->Complete();
        } else {
            _inFlight = operation;
        }
        return operation;
    }
    _isSent = true;
    _inFlight = operation;
    if (IsLocal(_url)) {
        ReadLocalFile();
    } else {
        SendOverNetwork();
    }
    return operation;
}

void WebRequest::SendOverNetwork() {
    Web::TransferSpec spec{.method = _method,
                           .url = _url,
                           .body = _upload,
                           .hasBody = _hasUpload,
                           .timeoutSeconds = _timeout,
                           .redirectLimit = _redirectLimit};
    for (const auto& [name, value] : _requestHeaders) {
        if (EqualsIgnoringCase(name, "Accept-Encoding")) {
            spec.acceptEncoding = value;
        } else {
            spec.headers.emplace_back(name, value);
        }
    }
    _transfer = Pool().Start(std::move(spec), [self = Ref<WebRequest>(this)](Web::TransferOutcome outcome) {
        using Kind = Web::TransferOutcome::Kind;
        self->_transfer = 0;
        self->_downloaded = std::move(outcome.body);
        self->_responseHeaders = std::move(outcome.headers);
        switch (outcome.kind) {
        case Kind::Finished:
            if (outcome.code >= 400) {
                self->Finish(Result::ProtocolError, outcome.code, StatusText(outcome));
            } else {
                self->Finish(Result::Success, outcome.code, {});
            }
            break;
        case Kind::TimedOut:
            self->Finish(Result::ConnectionError, outcome.code, "Request timeout");
            break;
        default:
            self->Finish(Result::ConnectionError, outcome.code, outcome.error);
            break;
        }
    });
}

void WebRequest::ReadLocalFile() {
    struct Read {
        Bytes content;
        std::string error;
    };
    const auto read = std::make_shared<Read>();
    Jobs::Run(
        [read, path = Files::Resolve(_url)] {
            try {
                read->content = Files::Read(path);
            } catch (const std::exception& error) {
                read->error = error.what();
            }
        },
        [read, self = Ref<WebRequest>(this)] {
            if (self->IsDone()) {
                return;
            }
            if (!read->error.empty()) {
                self->Finish(Result::ConnectionError, 0, read->error);
                return;
            }
            self->_downloaded = std::move(read->content);
            self->Finish(Result::Success, 200, {});
        });
}

void WebRequest::Finish(Result result, long code, std::string error) {
    _result = result;
    _responseCode = code;
    _error = std::move(error);
    if (const Ref<WebRequestOperation> operation = std::exchange(_inFlight, nullptr)) {
        operation->Complete();
    }
}

void WebRequest::Abort() {
    if (!_isSent || IsDone()) {
        return;
    }
    if (_transfer != 0) {
        Pool().Cancel(std::exchange(_transfer, 0));
    }
    Finish(Result::ConnectionError, _responseCode, "Request aborted");
}

void WebRequest::Dispose() {
    Abort();
    _downloaded = {};
    _responseHeaders = {};
}

std::string WebRequest::DownloadedText() const {
    std::string_view text = AsText(_downloaded);
    if (text.starts_with(Utf8Mark)) {
        text.remove_prefix(Utf8Mark.size());
    }
    return std::string(text);
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    for (const auto& [key, value] : _responseHeaders) {
        if (EqualsIgnoringCase(key, name)) {
            return value;
        }
    }
    return {};
}

std::string WebRequest::EscapeURL(std::string_view text) {
    constexpr std::string_view Hex = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte) || character == '-' || character == '_' || character == '.' ||
            character == '~') {
            escaped += character;
        } else if (character == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += Hex[byte >> 4];
            escaped += Hex[byte & 0xF];
        }
    }
    return escaped;
}

std::string WebRequest::UnEscapeURL(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        if (character == '+') {
            plain += ' ';
            continue;
        }
        if (character == '%' && index + 2 < text.size()) {
            const int high = HexDigitValue(text[index + 1]);
            const int low = HexDigitValue(text[index + 2]);
            if (high >= 0 && low >= 0) {
                plain += static_cast<char>(high * 16 + low);
                index += 2;
                continue;
            }
        }
        plain += character;
    }
    return plain;
}

bool WebRequest::IsLocal(std::string_view url) {
    return url.starts_with("file://") || url.starts_with("jar:file://") ||
           url.find("://") == std::string::npos;
}

void WebRequest::SetTrustedCertificates(std::string file) {
    Web::TransferPool::SetTrustedCertificates(std::move(file));
}

} // namespace Engine
