#pragma once

#include "core/objects/zq_object.h"
#include "runtime/containers.h"
#include "runtime/value.h"
#include "web/web_form.h"

#include <string>

namespace ZqFrame {

/// Named request parameters that scripts gather and turn into a body: an engine form, "key=value&" text or a
/// flat JSON object. A key keeps its first value.
class ZQ_CLASS HttpParams final : public Engine::Object {
public:
    enum class ZQ_ENUM VALUE_TYPE { VALUE_TYPE_STRING = 0, VALUE_TYPE_INT = 1 };

    struct ZQ_DATA Data {
        VALUE_TYPE _valueType = VALUE_TYPE::VALUE_TYPE_STRING;
        /// A text, or a 32-bit integer, or none.
        Engine::Value _value;
    };

    void AddField(const std::string& _key, const std::string& _value);
    void AddField(const std::string& _key, int _value);

    Engine::Ref<Engine::WebForm> GetWWWForm_() const;
    /// "k=v&" for every pair, nothing escaped, as the servers read it.
    std::string GetSendData() const;
    /// Every value a JSON string, escaped.
    std::string ToJson() const;

    ZQ_NATIVE const Engine::OrderedMap<std::string, Data>& Params() const { return _dicParams; }

private:
    static std::string TextOf(const Data& data);

    Engine::OrderedMap<std::string, Data> _dicParams;
};

} // namespace ZqFrame
