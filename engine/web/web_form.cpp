#include "web/web_form.h"

#include "math/random.h"
#include "web/web_request.h"

namespace Engine {
namespace {

constexpr std::string_view ContentType = "Content-Type";
constexpr std::string_view UrlEncoded = "application/x-www-form-urlencoded";

void Append(Bytes& to, std::string_view text) {
    to.insert(to.end(), text.begin(), text.end());
}

} // namespace

void WebForm::AddField(const std::string& name, const std::string& value) {
    _fields.push_back({.name = name, .value = ToBytes(value)});
    Headers();
}

void WebForm::AddField(const std::string& name, int value) {
    AddField(name, std::to_string(value));
}

void WebForm::AddBinaryData(const std::string& fieldName, Bytes contents, const std::string& fileName,
                            const std::string& mimeType) {
    _fields.push_back({.name = fieldName,
                       .value = std::move(contents),
                       .fileName = fileName,
                       .mimeType = mimeType.empty() ? "application/octet-stream" : mimeType,
                       .isFile = true});
    Headers();
}

OrderedMap<std::string, std::string>& WebForm::Headers() {
    if (IsMultipart() && _boundary.empty()) {
        constexpr std::string_view Digits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        _boundary = "----ZqFormBoundary";
        for (int index = 0; index < 24; ++index) {
            _boundary += Digits[Random::RangeInt(0, static_cast<int>(Digits.size()))];
        }
    }
    _headers[std::string(ContentType)] =
        IsMultipart() ? "multipart/form-data; boundary=" + _boundary : std::string(UrlEncoded);
    return _headers;
}

Bytes WebForm::Data() const {
    Bytes data;
    if (!IsMultipart()) {
        for (const Field& field : _fields) {
            if (!data.empty()) {
                data.push_back('&');
            }
            Append(data, WebRequest::EscapeURL(field.name));
            data.push_back('=');
            Append(data, WebRequest::EscapeURL(AsText(field.value)));
        }
        return data;
    }
    for (const Field& field : _fields) {
        Append(data, "--" + _boundary + "\r\nContent-Disposition: form-data; name=\"" + field.name + "\"");
        if (field.isFile) {
            Append(data, "; filename=\"" + field.fileName + "\"\r\nContent-Type: " + field.mimeType);
        }
        Append(data, "\r\n\r\n");
        data.insert(data.end(), field.value.begin(), field.value.end());
        Append(data, "\r\n");
    }
    Append(data, "--" + _boundary + "--\r\n");
    return data;
}

bool WebForm::IsMultipart() const {
    return std::ranges::any_of(_fields, &Field::isFile);
}

} // namespace Engine
