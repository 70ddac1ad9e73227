#include "core/utils/collections/custom_params.h"

#include "core/log/log.h"

#include <nlohmann/json.hpp>

namespace ZqFrame {
namespace {

/// A JSON string with its quotes, so that a quote in the text cannot end it early.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

void CustomParams::AddField(const std::string& _key, const std::optional<std::string>& _value) {
    if (!_value) {
        Log::Error("AddField return _key " + _key + " is null");
        return;
    }
    _fields.try_emplace(_key, Field{VALUE_TYPE_STRING, *_value, 0});
}

void CustomParams::AddField(const std::string& _key, int _value) {
    _fields.try_emplace(_key, Field{VALUE_TYPE_INT, {}, _value});
}

Engine::Ref<Engine::WebForm> CustomParams::GetWWWForm_() const {
    const auto form = Engine::New<Engine::WebForm>();
    for (const auto& [key, field] : _fields) {
        if (field.kind == VALUE_TYPE_INT) {
            form->AddField(key, field.number);
        } else {
            form->AddField(key, field.text);
        }
    }
    return form;
}

std::string CustomParams::GetSendData() const {
    std::string text;
    for (const auto& [key, field] : _fields) {
        text += (text.empty() ? "" : "&") + key + "=" + field.Text();
    }
    return text;
}

std::string CustomParams::ToJson() const {
    if (_fields.empty()) {
        Log::Error("ToJson error: str length < 1");
        return "{}";
    }
    std::string text = "{";
    for (const auto& [key, field] : _fields) {
        text += Quoted(key) + ": " + Quoted(field.Text()) + ",";
    }
    text.back() = '}';
    return text;
}

std::string CustomParams::GetParamValue(const std::string& target) const {
    const auto found = _fields.find(target);
    return found == _fields.end() ? std::string() : found->second.Text();
}

} // namespace ZqFrame
