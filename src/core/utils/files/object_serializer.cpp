#include "core/utils/files/object_serializer.h"

#include "bundle/template_reader.h"
#include "bundle/value_json.h"
#include "reflect/member.h"
#include "runtime/boxes.h"
#include "runtime/cbor.h"
#include "runtime/errors.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <set>
#include <sstream>

namespace ZqFrame::ObjectSerializer {
namespace {

using Engine::Json;
using Engine::Type;
using Engine::TypeKind;
using Engine::Value;

constexpr int MaxDepth = 64;
/// Each stored level takes a few levels of the tree, so a tree deeper than this cannot be read back anyway.
constexpr std::size_t MaxTreeDepth = 4 * MaxDepth;

enum class Form { Binary, Xml };

bool IsCallback(const Type& type) {
    return type.Kind() == TypeKind::Delegate || type.Kind() == TypeKind::Event;
}

/// The members that can be stored and set again, those of the bases first.
std::vector<const Engine::Member*> Settable(const Type& type) {
    std::vector<const Type*> chain;
    for (const Type* step = &type; step; step = step->BaseType().Get()) {
        chain.insert(chain.begin(), step);
    }
    std::vector<const Engine::Member*> members;
    for (const Type* step : chain) {
        for (const Engine::Ref<Engine::Member>& member : step->Members()) {
            const bool isField = member->Kind() == Engine::MemberKind::Field && member->IsStoredPerObject();
            const bool isProperty = member->Kind() == Engine::MemberKind::Property && !member->IsStatic() &&
                                    member->CanRead() && member->CanWrite();
            if ((isField || isProperty) && !IsCallback(member->ValueType())) {
                members.push_back(member.Get());
            }
        }
    }
    return members;
}

/// The binary form keeps the fields; XML the public fields and properties.
std::vector<const Engine::Member*> Kept(const Type& type, Form form) {
    std::vector<const Engine::Member*> members = Settable(type);
    std::erase_if(members, [form](const Engine::Member* member) {
        const bool isField = member->Kind() == Engine::MemberKind::Field;
        return form == Form::Binary ? !isField : !member->IsPublic();
    });
    return members;
}

/// Turns values into a tree: scalars as they are, objects and records as {"$type", "fields"}, lists as
/// {"items"} and maps as {"entries": [[key, value]]}.
class TreeWriter {
public:
    explicit TreeWriter(Form form) : _form(form) {}

    Json Write(const Value& value) {
        if (std::optional<Json> scalar = Engine::ScalarJson(value)) {
            return *std::move(scalar);
        }
        const Engine::Ref<Engine::Object> object = value.AsObject();
        if (!_path.insert(object.Get()).second || _path.size() > MaxDepth) {
            throw Engine::InvalidOperationError("An object that holds itself cannot be stored.");
        }
        Json tree = WriteObject(*object, value);
        _path.erase(object.Get());
        return tree;
    }

private:
    Json WriteObject(Engine::Object& object, const Value& value) {
        if (const auto* list = dynamic_cast<Engine::List*>(&object)) {
            Json items = Json::array();
            for (const Value& item : list->Items()) {
                items.push_back(Write(item));
            }
            return {{"items", std::move(items)}};
        }
        if (const auto* map = dynamic_cast<Engine::Map*>(&object)) {
            Json entries = Json::array();
            const std::vector<Value> keys = map->Keys();
            for (const Value& key : keys) {
                entries.push_back(Json::array({Write(key), Write(map->GetItem(key))}));
            }
            return {{"entries", std::move(entries)}};
        }
        const Type& type = object.GetType();
        Json fields = Json::object();
        for (const Engine::Member* member : Kept(type, _form)) {
            fields[std::string(member->Name())] = Write(member->GetValue(value));
        }
        return {{"$type", type.FullName()}, {"fields", std::move(fields)}};
    }

    Form _form;
    std::set<const Engine::Object*> _path;
};

const Type& RegisteredType(const std::string& name, const Type& expected) {
    const Engine::Ref<const Type> found = Type::Find(name);
    if (!found) {
        throw Engine::FormatError("The type " + name + " is not registered.");
    }
    if (!found->IsA(expected)) {
        throw Engine::InvalidCastError(name + " is not a " + expected.FullName() + ".");
    }
    return *found;
}

/// Builds values of the expected types from a tree.
Value Read(const Json& tree, const Type& type, int depth);

Value ReadMembers(const Json& tree, const Type& type, int depth) {
    const Type& actual =
        tree.contains("$type") ? RegisteredType(tree["$type"].get<std::string>(), type) : type;
    const Value target = actual.Kind() == TypeKind::Record ? Value(Engine::New<Engine::Box>(actual, nullptr))
                                                           : Value(actual.CreateInstance());
    const Json& fields = tree.contains("fields") ? tree["fields"] : Json::object();
    for (const Engine::Member* member : Settable(actual)) {
        if (const auto found = fields.find(std::string(member->Name())); found != fields.end()) {
            member->SetValue(target, Read(*found, member->ValueType(), depth + 1));
        }
    }
    return target;
}

Value Read(const Json& tree, const Type& type, int depth) {
    if (depth > MaxDepth) {
        throw Engine::FormatError("The data nests too deeply.");
    }
    if (tree.is_null()) {
        return {};
    }
    switch (type.Kind()) {
    case TypeKind::Bool:
        return tree.get<bool>();
    case TypeKind::Integer:
        return tree.get<std::int64_t>();
    case TypeKind::Float:
    case TypeKind::Double:
        return tree.get<double>();
    case TypeKind::String:
        return tree.get<std::string>();
    case TypeKind::Enum:
        return Engine::EnumValue{&type, tree.get<std::int64_t>()};
    case TypeKind::Optional:
    case TypeKind::Ref:
    case TypeKind::Weak:
        return Read(tree, type.Element(), depth + 1);
    case TypeKind::List: {
        std::vector<Value> items;
        for (const Json& item : tree.at("items")) {
            items.push_back(Read(item, type.Element(), depth + 1));
        }
        return Engine::New<Engine::List>(items);
    }
    case TypeKind::Map: {
        Engine::OrderedMap<Value, Value> entries;
        for (const Json& entry : tree.at("entries")) {
            entries.try_emplace(Read(entry.at(0), *type.Shape().key, depth + 1),
                                Read(entry.at(1), type.Element(), depth + 1));
        }
        return Engine::New<Engine::Map>(entries);
    }
    case TypeKind::Class:
    case TypeKind::Interface:
    case TypeKind::Record:
        return ReadMembers(tree, type, depth);
    case TypeKind::Any:
        if (tree.is_string()) {
            return tree.get<std::string>();
        }
        if (tree.is_boolean()) {
            return tree.get<bool>();
        }
        if (tree.is_number_integer()) {
            return tree.get<std::int64_t>();
        }
        if (tree.is_number()) {
            return tree.get<double>();
        }
        return ReadMembers(tree, Engine::TypeOf<Engine::Object>(), depth);
    default:
        throw Engine::FormatError("A " + type.FullName() + " cannot be read back.");
    }
}

Json Root(const Value& value, Form form) {
    const Engine::Ref<Engine::Object> object = value.AsObject();
    if (!object || dynamic_cast<Engine::List*>(object.Get()) || dynamic_cast<Engine::Map*>(object.Get())) {
        throw Engine::InvalidOperationError("Only an object or a record can be stored.");
    }
    return TreeWriter(form).Write(value);
}

// The XML form: an element per object and member, named after the type at the root, after the member below
// it, and "Item", "Entry", "Key" and "Value" inside containers.

void WriteXml(pugi::xml_node node, const Json& tree) {
    if (tree.is_null()) {
        node.append_attribute("nil") = "true";
    } else if (tree.is_string()) {
        node.text().set(tree.get<std::string>().c_str());
    } else if (!tree.is_object()) {
        node.text().set(tree.dump().c_str());
    } else if (tree.contains("items")) {
        for (const Json& item : tree["items"]) {
            WriteXml(node.append_child("Item"), item);
        }
    } else if (tree.contains("entries")) {
        for (const Json& entry : tree["entries"]) {
            pugi::xml_node element = node.append_child("Entry");
            WriteXml(element.append_child("Key"), entry.at(0));
            WriteXml(element.append_child("Value"), entry.at(1));
        }
    } else {
        node.append_attribute("type") = tree["$type"].get<std::string>().c_str();
        for (const auto& [name, field] : tree["fields"].items()) {
            WriteXml(node.append_child(name.c_str()), field);
        }
    }
}

/// The tree of an element, shaped by the type expected there.
Json ReadXml(pugi::xml_node node, const Type& type, int depth) {
    if (depth > MaxDepth) {
        throw Engine::FormatError("The document nests too deeply.");
    }
    if (node.attribute("nil").as_bool()) {
        return nullptr;
    }
    const std::string text = node.text().get();
    switch (type.Kind()) {
    case TypeKind::String:
    case TypeKind::Any:
        return text;
    case TypeKind::Bool:
    case TypeKind::Integer:
    case TypeKind::Float:
    case TypeKind::Double:
    case TypeKind::Enum:
        try {
            return Json::parse(text);
        } catch (const std::exception&) {
            throw Engine::FormatError("\"" + text + "\" is no " + type.FullName() + ".");
        }
    case TypeKind::Optional:
    case TypeKind::Ref:
    case TypeKind::Weak:
        return ReadXml(node, type.Element(), depth + 1);
    case TypeKind::List: {
        Json items = Json::array();
        for (const pugi::xml_node item : node.children("Item")) {
            items.push_back(ReadXml(item, type.Element(), depth + 1));
        }
        return {{"items", std::move(items)}};
    }
    case TypeKind::Map: {
        Json entries = Json::array();
        for (const pugi::xml_node entry : node.children("Entry")) {
            entries.push_back(Json::array({ReadXml(entry.child("Key"), *type.Shape().key, depth + 1),
                                           ReadXml(entry.child("Value"), type.Element(), depth + 1)}));
        }
        return {{"entries", std::move(entries)}};
    }
    default: {
        const pugi::xml_attribute named = node.attribute("type");
        const Type& actual = named ? RegisteredType(named.value(), type) : type;
        Json fields = Json::object();
        for (const Engine::Member* member : Kept(actual, Form::Xml)) {
            if (const pugi::xml_node child = node.child(std::string(member->Name()).c_str())) {
                fields[std::string(member->Name())] = ReadXml(child, member->ValueType(), depth + 1);
            }
        }
        return {{"$type", actual.FullName()}, {"fields", std::move(fields)}};
    }
    }
}

} // namespace

Engine::Bytes ToBinary(const Value& value) {
    return Json::to_cbor(Root(value, Form::Binary));
}

Value FromBinary(const Engine::Bytes& data) {
    Json tree;
    try {
        tree = Engine::ReadCbor<Json>(data, MaxTreeDepth);
    } catch (const Engine::FormatError& error) {
        throw Engine::FormatError(std::string("The data is not a stored object: ") + error.what());
    }
    if (!tree.is_object() || !tree.contains("$type")) {
        throw Engine::FormatError("The data is not a stored object.");
    }
    return Read(tree, RegisteredType(tree["$type"].get<std::string>(), Engine::TypeOf<Engine::Object>()), 0);
}

Engine::Bytes ToXml(const Value& value) {
    const Json tree = Root(value, Form::Xml);
    pugi::xml_document document;
    const std::string fullName = tree["$type"].get<std::string>();
    WriteXml(document.append_child(fullName.substr(fullName.rfind('.') + 1).c_str()), tree);
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return Engine::ToBytes(text.str());
}

Value FromXml(const Engine::Bytes& data, const Type& type) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(data.data(), data.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed || !document.document_element()) {
        throw Engine::FormatError(std::string("The XML cannot be read: ") + parsed.description());
    }
    return Read(ReadXml(document.document_element(), type, 0), type, 0);
}

} // namespace ZqFrame::ObjectSerializer
