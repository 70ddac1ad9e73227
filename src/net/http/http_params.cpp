#include "net/http/http_params.h"

#include "runtime/console.h"

#include <nlohmann/json.hpp>

namespace ZqFrame {

void HttpParams::AddField(const std::string& _key, const std::string& _value) {
    _dicParams.try_emplace(_key, Data{VALUE_TYPE::VALUE_TYPE_STRING, Engine::Value(_value)});
}

void HttpParams::AddField(const std::string& _key, int _value) {
    _dicParams.try_emplace(_key, Data{VALUE_TYPE::VALUE_TYPE_INT, Engine::Value(_value)});
}

std::string HttpParams::TextOf(const Data& data) {
    return data._value.ToString();
}

Engine::Ref<Engine::WebForm> HttpParams::GetWWWForm_() const {
    const auto form = Engine::New<Engine::WebForm>();
    for (const auto& [key, data] : _dicParams) {
        form->AddField(key, TextOf(data));
    }
    return form;
}

std::string HttpParams::GetSendData() const {
    std::string text;
    for (const auto& [key, data] : _dicParams) {
        text += key + "=" + TextOf(data) + "&";
    }
    return text;
}

std::string HttpParams::ToJson() const {
    // A script's text may hold bytes that are no UTF-8: they are written as the replacement character
    // rather than failing the whole object.
    const auto quoted = [](const std::string& text) {
        return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    std::string text = "{";
    for (const auto& [key, data] : _dicParams) {
        text += quoted(key) + ": " + quoted(TextOf(data)) + ",";
    }
    if (text.size() > 1) {
        text.pop_back();
    } else {
        Engine::Console::LogError("ToJson error: str length < 1");
    }
    return text + "}";
}

} // namespace ZqFrame
