/*
 * Turns a reflected record into JSON text by walking its members recursively. `Write` tries a
 * scalar, then a list, then a record, and `ToJson` prints the resulting tree.
 */
#include "platform_bridge/sample/payload_json.h"

#include "bundle/value_json.h"
#include "reflect/member.h"
#include "reflect/type.h"
#include "runtime/boxes.h"

namespace proxy {
namespace {

using Json = nlohmann::ordered_json;

Json Write(const Engine::Value& value) {
    if (std::optional<Json> scalar = Engine::ScalarJson(value)) {
        return *std::move(scalar);
    }
    const Engine::Ref<Engine::Object> object = value.AsObject();
    // Must come before the member walk, which would otherwise write a list as an object.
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
            // A `Channel` holding "ads" becomes {"channel":"ads"}.
            members[std::string(member->Name())] = Write(member->GetValue(value));
        }
    }
    return members;
}

} // namespace

std::string ToJson(const Engine::Value& record) {
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw. The -1 keeps
    // the text on one line.
    return Write(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace proxy
