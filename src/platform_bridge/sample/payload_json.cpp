#include "platform_bridge/sample/payload_json.h"

#include "reflect/member.h"
#include "reflect/type.h"
#include "runtime/boxes.h"

#include <nlohmann/json.hpp>

namespace proxy {
namespace {

using Json = nlohmann::ordered_json;

Json Write(const Engine::Value& value) {
    if (value.IsNil()) {
        return nullptr;
    }
    if (value.IsBool()) {
        return value.AsBool();
    }
    if (value.IsInteger()) {
        return static_cast<std::int64_t>(value.AsNumber());
    }
    if (value.IsNumber()) {
        return value.AsNumber();
    }
    if (value.IsString()) {
        return value.AsString();
    }
    const Engine::Ref<Engine::Object> object = value.AsObject();
    if (!object) {
        return nullptr;
    }
    if (const auto* list = dynamic_cast<const Engine::List*>(object.Get())) {
        Json items = Json::array();
        for (const Engine::Value& item : list->Items()) {
            items.push_back(Write(item));
        }
        return items;
    }
    Json members = Json::object();
    for (const Engine::Ref<Engine::Member>& member : object->GetType().Members()) {
        const bool isVariable =
            member->Kind() == Engine::MemberKind::Field || member->Kind() == Engine::MemberKind::Property;
        if (isVariable && !member->IsStatic() && member->IsPublic() && member->CanRead()) {
            members[std::string(member->Name())] = Write(member->GetValue(value));
        }
    }
    return members;
}

} // namespace

std::string ToJson(const Engine::Value& record) {
    return Write(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace proxy
