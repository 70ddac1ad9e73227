#pragma once

#include "bundle/asset_format.h"
#include "scene/scene_object.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Engine {

using Json = nlohmann::ordered_json;

/// Allows comments. Throws `FormatError` with the line and column.
Json ParseJson(ByteView text);

/// Builds the objects of one JSON file through the registry; docs/content.md describes the form.
/// A fault throws `FormatError` with the place in the file.
class TemplateReader {
public:
    explicit TemplateReader(AssetResolver& resolver) : _resolver(resolver) {}

    Ref<SceneObject> ReadTemplate(const Json& json);

    /// The scene's root objects are the children of the answer.
    Ref<SceneObject> ReadScene(const Json& json);

    /// An asset of class `type`, or of the subclass that "$type" names.
    Ref<EngineObject> ReadAsset(const Json& json, const Type& type);

private:
    struct PendingComponent {
        Ref<Component> component;
        const Json* fields;
        std::vector<std::string> place;
    };

    template <class Function>
    auto Within(std::string step, Function read);

    Ref<SceneObject> ReadObject(const Json& json, SceneObject* parent);
    void ReadObjectKey(SceneObject& object, const std::string& key, const Json& json);
    void AddComponent(SceneObject& object, const std::string& typeName, const Json& fields);
    Ref<Object> ReadInstance(const Json& json, const Type& type);
    void ReadFields(const Json& json, const Type& type, const std::function<void*(const Type&)>& selfAs);
    void ReadObjectFields(const Json& json, Object& object);
    void ReadValue(const Json& json, const Type& type, void* address);
    void ReadRecord(const Json& json, const Type& type, void* address);
    void ReadList(const Json& json, const Type& type, void* address);
    void ReadMap(const Json& json, const Type& type, void* address);
    void ReadEvent(const Json& json, const Type& type, void* address);
    Ref<Object> ReadReference(const Json& json, const Type& type);
    Ref<EngineObject> FindInTree(const std::string& address, const Type& type) const;

    AssetResolver& _resolver;
    Ref<SceneObject> _root;
    std::vector<PendingComponent> _pending;
    std::vector<std::string> _place;
};

} // namespace Engine
