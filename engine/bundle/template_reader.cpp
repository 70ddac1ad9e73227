/*
 * Turns parsed JSON into live objects, with the type registry telling where each value goes. A
 * template is read in two passes: the first makes the tree and queues its components, the second
 * fills the fields of the queue. `ReadValue` is the hub of the second pass; it chooses by the kind
 * of the type and comes back to itself through records, lists, maps and data objects. On the way
 * down `_place` collects the steps, which `Within` puts before the message of a fault. The queue
 * points into the JSON, so that must stay unchanged until the read is over.
 */
#include "bundle/template_reader.h"

#include "bundle/asset.h"
#include "math/color.h"
#include "reflect/storage.h"
#include "runtime/text.h"
#include "scene/saved_call.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

// The readers descend along with the JSON, so this bounds their recursion too.
constexpr int MaxJsonDepth = 200;
constexpr std::string_view TypeKey = "$type";

/// A fault whose message already begins with its place.
class PlacedError : public FormatError {
public:
    using FormatError::FormatError;
};

void Expect(bool holds, std::string_view expected) {
    if (!holds) {
        throw FormatError("expected " + std::string(expected));
    }
}

/// By its full name, or by the end of it when only one subclass of `base` ends so.
const Type& FindClass(const std::string& name, const Type& base) {
    // Built on the first call, so a type registered after that is not found by its short name. A
    // multimap, because classes in different namespaces may share one.
    static const std::multimap<std::string, const Type*> byShortName = [] {
        std::multimap<std::string, const Type*> types;
        for (const Type* type : Type::All()) {
            types.emplace(type->Name(), type);
        }
        return types;
    }();
    if (const TypeRef exact = Type::Find(name); exact && exact->IsA(base)) {
        return *exact;
    }

    const Type* found = nullptr;
    for (auto [entry, end] = byShortName.equal_range(name); entry != end; ++entry) {
        // Skipped before the test for ambiguity, so a class of the same name that does not derive
        // from `base` does no harm.
        if (!entry->second->IsA(base)) {
            continue;
        }
        if (found) {
            throw FormatError(name + " may mean " + found->FullName() + " or " + entry->second->FullName());
        }
        found = entry->second;
    }
    if (!found) {
        throw FormatError("unknown " + ToLower(base.Name()) + " type " + name);
    }
    return *found;
}

/// A private field `_fontSize` is written "FontSize".
const Member& FindField(const Type& type, std::string_view key) {
    // The plain name must match exactly, but the form without the underscore matches in any case:
    // both "FontSize" and "fontSize" find `_fontSize`.
    for (const Member* field : type.SavedFields()) {
        const std::string_view name = field->Name();
        if (name == key || (name.starts_with('_') && EqualsIgnoringCase(name.substr(1), key))) {
            return *field;
        }
    }
    throw FormatError(type.FullName() + " has no such field");
}

Value ScalarOf(const Json& json) {
    if (json.is_boolean()) {
        return json.get<bool>();
    }
    // Asked before `is_number`, which holds for whole numbers too; as a double, those above 2^53
    // could lose digits.
    if (json.is_number_integer()) {
        return json.get<std::int64_t>();
    }
    if (json.is_number()) {
        return json.get<double>();
    }
    Expect(json.is_string() || json.is_null(), "a number, a text, true or false");
    return json.is_null() ? Value() : json.get<std::string>();
}

// A number is taken as it stands, while a text must be the name of one of the enumeration's
// values.
std::int64_t EnumNumber(const Json& json, const Type& type) {
    if (json.is_number_integer()) {
        return json.get<std::int64_t>();
    }
    const auto number = json.is_string() ? type.FindEnumNumber(json.get<std::string>()) : std::nullopt;
    Expect(number.has_value(), "a value of " + type.FullName());
    return *number;
}

/// "#rrggbb" for a colour, three Euler angles for a rotation.
bool TryReadShorthand(const Json& json, const Type& type, void* address) {
    // A text for any other record type is no shorthand: the answer is false, and `ReadRecord` goes
    // on to refuse it.
    if (json.is_string() && (&type == &TypeOf<Color>() || &type == &TypeOf<Color32>())) {
        const std::optional<Color> color = Color::Parse(json.get<std::string>());
        Expect(color.has_value(), "a colour such as \"#ff8000\"");
        (&type == &TypeOf<Color>() ? Value::From(*color) : Value::From(Color32(*color))).Store(type, address);
        return true;
    }
    // An array of another length is left to `ReadRecord`, which reads it field by field.
    if (json.is_array() && json.size() == 3 && &type == &TypeOf<Quaternion>()) {
        *static_cast<Quaternion*>(address) =
            Quaternion::Euler(json[0].get<float>(), json[1].get<float>(), json[2].get<float>());
        return true;
    }
    return false;
}

} // namespace

Json ParseJson(ByteView text) {
    // The parser calls this as it goes, so nesting that is too deep stops it early. The
    // `FormatError` is no `Json::exception` and passes the handler below unchanged.
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        Expect(depth < MaxJsonDepth, "less deeply nested data");
        return true;
    };
    try {
        return Json::parse(AsText(text), limitDepth, true, true);
    } catch (const Json::exception& error) {
        const std::string_view message = error.what();
        throw FormatError(std::string(message.substr(message.find("] ") + 2)));
    }
}

// Runs `read` one step deeper. The innermost call turns a fault into a `PlacedError`, and the
// outer ones pass that on, so the place is written once and in full, as in "(root) > Label > Text
// > FontSize: expected a number". The return type is deduced, so this body must stand before its
// first use in the file.
template <class Function>
auto TemplateReader::Within(std::string step, Function read) {
    _place.push_back(std::move(step));
    try {
        read();
    } catch (const PlacedError&) {
        throw;
    } catch (const std::exception& error) {
        throw PlacedError(Join(_place, " > ") + ": " + error.what());
    }
    _place.pop_back();
}

Ref<SceneObject> TemplateReader::ReadTemplate(const Json& json) {
    // References may point forward, so the whole tree is there before any field is read.
    _root = ReadObject(json, nullptr);
    for (PendingComponent& pending : _pending) {
        _place = std::move(pending.place);
        // `Within` adds the last step again, so it is taken off the saved place first.
        const std::string last = _place.back();
        _place.pop_back();
        Within(last, [&] { ReadObjectFields(*pending.fields, *pending.component); });
    }
    // Comes last, when the fields of all queued components are set.
    _root->FinishLoading();
    return _root;
}

Ref<SceneObject> TemplateReader::ReadScene(const Json& json) {
    // The top object merely holds the roots. A name, tag or component on it is refused here, since
    // `ReadObject` would accept them.
    Expect(json.is_object() && json.size() == 1 && json.contains("children"),
           "an object with nothing but \"children\"");
    return ReadTemplate(json);
}

Ref<EngineObject> TemplateReader::ReadAsset(const Json& json, const Type& type) {
    // `type` must be a class of assets, because the result of the cast is used at once. The hook
    // runs after the fields are read, so it sees their final values.
    const Ref<Asset> asset = ReadInstance(json, type).As<Asset>();
    asset->OnFieldsLoaded();
    return asset;
}

Ref<SceneObject> TemplateReader::ReadObject(const Json& json, SceneObject* parent) {
    Expect(json.is_object(), "a scene object");
    const Ref<SceneObject> object = SceneObject::MakeDetached(json.value("name", ""), parent);
    // Set before the loop over the keys, because children are made inside it and take over this
    // layer, even when "layer" is written after "children". Under a parent on layer 5, a child
    // without the key gets 5; a root without it gets 0.
    object->SetLayer(json.value("layer", parent ? parent->Layer() : 0));
    Within(object->Name().empty() ? "(root)" : object->Name(), [&] {
        for (const auto& [key, value] : json.items()) {
            ReadObjectKey(*object, key, value);
        }
    });
    return object;
}

void TemplateReader::ReadObjectKey(SceneObject& object, const std::string& key, const Json& json) {
    if (key == "active") {
        object.SetActive(json.get<bool>());
    } else if (key == "tag") {
        object.SetTag(json.get<std::string>());
    } else if (key == "components") {
        Expect(json.is_object(), "components by type name");
        for (const auto& [typeName, fields] : json.items()) {
            // One component is written as an object, several of a type as an array: two empty
            // objects in the array add two components. The span over a single value avoids a copy,
            // which matters because `AddComponent` keeps the address of `one`.
            for (const Json& one : fields.is_array() ? std::span(fields.get_ref<const Json::array_t&>())
                                                     : std::span(&fields, 1)) {
                Within(typeName, [&] { AddComponent(object, typeName, one); });
            }
        }
    } else if (key == "children") {
        Expect(json.is_array(), "a list of children");
        for (const Json& child : json) {
            ReadObject(child, &object);
        }
    } else if (key != "name" && key != "layer") {
        throw FormatError("unknown key " + key);
    }
}

void TemplateReader::AddComponent(SceneObject& object, const std::string& typeName, const Json& fields) {
    const Ref<Component> component =
        FindClass(typeName, TypeOf<Component>()).CreateInstance().As<Component>();
    // The place is copied, because `Within` has taken these steps off again by the time the fields
    // are read.
    _pending.push_back({object.AttachForLoading(component), &fields, _place});
}

Ref<Object> TemplateReader::ReadInstance(const Json& json, const Type& type) {
    Expect(json.is_object(), "the fields of " + type.FullName());
    const auto named = json.find(TypeKey);
    // `FindClass` accepts just `type` and its subclasses, so "$type" cannot put an unrelated
    // object into a field.
    const Ref<Object> instance =
        (named == json.end() ? type : FindClass(named->get<std::string>(), type)).CreateInstance();
    ReadObjectFields(json, *instance);
    return instance;
}

void TemplateReader::ReadObjectFields(const Json& json, Object& object) {
    // A field's address counts from the start of the class that declares it, which may be a base,
    // so the object is converted to that class first.
    ReadFields(json, object.GetType(), [&](const Type& base) { return base.Shape().fromObject(&object); });
}

// Goes by the keys in the JSON, so a field that is not mentioned keeps the value it has. `selfAs`
// gives the address of the object as seen by the declaring class.
void TemplateReader::ReadFields(const Json& json, const Type& type,
                                const std::function<void*(const Type&)>& selfAs) {
    Expect(json.is_object(), "the fields of " + type.FullName());
    for (const auto& [key, value] : json.items()) {
        if (key == TypeKey) {
            continue;
        }
        Within(key, [&] {
            const Member& field = FindField(type, key);
            ReadValue(value, field.ValueType(), field.AddressIn(selfAs(field.DeclaringType())));
        });
    }
}

void TemplateReader::ReadValue(const Json& json, const Type& type, void* address) {
    // Null fits every kind and sets the default of the type, which may differ from what a
    // constructor chose; leaving the key out keeps the latter.
    if (json.is_null()) {
        return ResetToDefault(type, address);
    }
    switch (type.Kind()) {
    case TypeKind::Bool:
        // `ScalarOf` takes any scalar, so the cases here check first that the JSON fits the kind.
        Expect(json.is_boolean(), "true or false");
        return ScalarOf(json).Store(type, address);
    case TypeKind::Integer:
    case TypeKind::Float:
    case TypeKind::Double:
        Expect(json.is_number(), "a number");
        return ScalarOf(json).Store(type, address);
    case TypeKind::String:
    case TypeKind::Bytes:
        Expect(json.is_string(), "a text");
        return ScalarOf(json).Store(type, address);
    case TypeKind::Enum:
        return StoreInteger(type, address, EnumNumber(json, type));
    case TypeKind::Record:
        return ReadRecord(json, type, address);
    case TypeKind::Optional:
        // An optional is handled as a list of at most one element: it gets one slot, and the value
        // is read into that.
        ResetList(type, address, 1);
        return ReadValue(json, type.Element(), type.Shape().list->at(address, 0));
    case TypeKind::List:
        return ReadList(json, type, address);
    case TypeKind::Map:
        return ReadMap(json, type, address);
    case TypeKind::Event:
        return ReadEvent(json, type, address);
    default:
        return StoreReference(type, address, ReadReference(json, type.Element()).Get());
    }
}

void TemplateReader::ReadRecord(const Json& json, const Type& type, void* address) {
    if (TryReadShorthand(json, type, address)) {
        return;
    }
    if (!json.is_array()) {
        return ReadFields(json, type, [&](const Type&) { return address; });
    }

    const auto fields = type.SavedFields();
    // A record that saves nothing but one list may be written as that list. Five values in the
    // array are then five elements, not five fields.
    if (fields.size() == 1 && fields[0]->ValueType().Kind() == TypeKind::List) {
        return ReadList(json, fields[0]->ValueType(), fields[0]->AddressIn(address));
    }
    // Values go to the fields in their saved order, and fewer are allowed: [1, 2] for a record of
    // three fields leaves the third as it was.
    Expect(json.size() <= fields.size(),
           "at most " + std::to_string(fields.size()) + " values for " + type.FullName());
    for (std::size_t i = 0; i < json.size(); ++i) {
        ReadValue(json[i], fields[i]->ValueType(), fields[i]->AddressIn(address));
    }
}

void TemplateReader::ReadList(const Json& json, const Type& type, void* address) {
    Expect(json.is_array(), "a list");
    // Sized first, so that every element has a slot to be read into.
    ResetList(type, address, json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        Within(std::to_string(i),
               [&] { ReadValue(json[i], type.Element(), type.Shape().list->at(address, i)); });
    }
}

void TemplateReader::ReadMap(const Json& json, const Type& type, void* address) {
    Expect(json.is_object(), "a map");
    // Starts from the type's default, so entries set by a constructor do not mix with those of the
    // file.
    ResetToDefault(type, address);
    const Type& keyType = *type.Shape().key;
    for (const auto& [name, value] : json.items()) {
        Within(name, [&] {
            // JSON keys are texts, so the key is first converted in a slot of its own type. For an
            // enumeration the key must be a name: "2" is looked up as one and not taken as the
            // number 2.
            const Slot key(keyType);
            (keyType.IsEnum() ? Value(EnumNumber(name, keyType)) : Value(name)).Store(keyType, key.Address());
            ReadValue(value, type.Element(), type.Shape().map->findOrAdd(address, key.Address()));
        });
    }
}

void TemplateReader::ReadEvent(const Json& json, const Type& type, void* address) {
    Expect(json.is_array(), "a list of calls");
    for (const Json& call : json) {
        Expect(call.is_object() && call.contains("target") && call.contains("method"),
               "a call with a target and a method");
        const auto target = ReadReference(call["target"], TypeOf<EngineObject>()).As<EngineObject>();
        // "object" goes before "argument"; with neither, the argument is nil.
        const Value argument = call.contains("object")
                                   ? Value(ReadReference(call["object"], TypeOf<EngineObject>()))
                                   : ScalarOf(call.value("argument", Json()));
        // A path that leads nowhere throws, so an empty target comes from the resolver. Such a
        // call is left out, and the others are still added.
        if (target) {
            static_cast<EventBase*>(address)->AddCallable(
                New<SavedCall>(type.Element(), *target, call["method"].get<std::string>(), argument));
        }
    }
}

Ref<Object> TemplateReader::ReadReference(const Json& json, const Type& type) {
    // Data objects are written in place, so every mention makes a new instance; other types are
    // referred to by address.
    if (type.Shape().isData) {
        return ReadInstance(json, type);
    }
    Expect(json.is_string(), "a path or a \"bundle|asset\" address");
    const std::string& address = json.get_ref<const std::string&>();
    return address.find('|') == std::string::npos ? FindInTree(address, type)
                                                  : _resolver.Resolve(address, type);
}

Ref<EngineObject> TemplateReader::FindInTree(const std::string& address, const Type& type) const {
    const std::vector<std::string> parts = Split(address, ":");
    // There is no tree when an asset is read by itself, so a path fails there and a "bundle|asset"
    // address is needed. "Panel/Title:Text" splits into the path "Panel/Title" and the component
    // "Text"; "." is the root itself.
    const Ref<Transform> place = _root ? _root->transform().Find(parts[0] == "." ? "" : parts[0]) : nullptr;
    if (!place) {
        throw FormatError("there is no object at \"" + parts[0] + "\"");
    }
    // A path without a component gives the scene object wherever the wanted type admits one, as
    // for the target of an event.
    if (parts.size() == 1 && TypeOf<SceneObject>().IsA(type)) {
        return place->sceneObject();
    }

    const Type& wanted = parts.size() > 1 ? FindClass(parts[1], TypeOf<Component>()) : type;
    const Ref<Component> component = place->GetComponent(wanted);
    // The second test is for a component named in the address: it may exist and still not fit the
    // field.
    if (!component || !component->GetType().IsA(type)) {
        throw FormatError("there is no " + type.Name() + " at \"" + address + "\"");
    }
    return component;
}

} // namespace Engine
