#pragma once

#include "runtime/containers.h"
#include "runtime/ref.h"
#include "web/web_form.h"

#include <optional>
#include <string>

namespace ZqFrame {

/// The parameters of a request, in the order added; the first value of a key stays.
class ZQ_CLASS CustomParams : public Engine::Object {
public:
    static constexpr int VALUE_TYPE_STRING = 0;
    static constexpr int VALUE_TYPE_INT = 1;

    /// None is logged as an error and adds nothing.
    void AddField(const std::string& _key, const std::optional<std::string>& _value);
    void AddField(const std::string& _key, int _value);

    /// A form with one field an entry, in order.
    Engine::Ref<Engine::WebForm> GetWWWForm_() const;
    /// "a=x&n=5", nothing escaped.
    std::string GetSendData() const;
    /// {"a": "x","n": "5"}: every value as a JSON string.
    std::string ToJson() const;
    /// "" for a missing key.
    std::string GetParamValue(const std::string& target) const;

private:
    struct Field {
        int kind = VALUE_TYPE_STRING;
        std::string text;
        int number = 0;

        std::string Text() const { return kind == VALUE_TYPE_INT ? std::to_string(number) : text; }
    };

    Engine::OrderedMap<std::string, Field> _fields;
};

} // namespace ZqFrame
