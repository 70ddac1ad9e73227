/*
 * Maps file extensions to the two steps that turn bytes into assets: a decoding that needs no
 * resolver and a builder that gets one. JSON formats share one maker and differ in the reader
 * function they pass on. The table is filled during static initialisation and read through `Of`
 * when a bundle opens.
 */
#include "bundle/asset_format.h"

#include "bundle/asset.h"
#include "bundle/template_reader.h"
#include "runtime/lifetime.h"
#include "runtime/text.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Engine {
namespace {

using Assets = std::vector<Ref<EngineObject>>;

struct Formats {
    std::map<std::string, AssetFormat> byExtension;
};

AssetBuilder DecodeText(Bytes content) {
    const Ref<EngineObject> text = New<TextAsset>(std::move(content));
    return [text](AssetResolver&) { return Assets{text}; };
}

/// A format whose files are parsed on the worker and handed to `read` on the main thread.
AssetFormat JsonFormat(std::string extension, const Type& type,
                       std::function<Ref<EngineObject>(TemplateReader&, const Json&)> read) {
    const auto decode = [read](Bytes content) -> AssetBuilder {
        // The parsed tree is shared, so copying the builder does not copy the JSON.
        return [read, json = std::make_shared<const Json>(ParseJson(content))](AssetResolver& resolver) {
            TemplateReader reader(resolver);
            return Assets{read(reader, *json)};
        };
    };
    return {{std::move(extension)}, {&type}, decode};
}

// `Register` returns true, so the chain runs through to the last format.
const bool registered =
    AssetFormat::Register(JsonFormat(".template", TypeOf<SceneObject>(), &TemplateReader::ReadTemplate)) &&
    AssetFormat::Register(JsonFormat(".scene", TypeOf<void>(), &TemplateReader::ReadScene)) &&
    AssetFormat::Register(AssetFormat::ForFields(".asset", TypeOf<Asset>()));

} // namespace

bool AssetFormat::Register(AssetFormat format) {
    for (const std::string& extension : format.extensions) {
        // A later registration of the same extension replaces the earlier one.
        Immortal<Formats>().byExtension[extension] = format;
    }
    return true;
}

AssetFormat AssetFormat::ForFields(std::string extension, const Type& type) {
    // The type is captured by reference and must outlive the format.
    return JsonFormat(std::move(extension), type, [&type](TemplateReader& reader, const Json& json) {
        return reader.ReadAsset(json, type);
    });
}

const AssetFormat& AssetFormat::Of(std::string_view path) {
    static const AssetFormat text = {{}, {&TypeOf<TextAsset>()}, DecodeText};
    const auto& formats = Immortal<Formats>().byExtension;
    // "Hall.SCENE" is looked up as ".scene".
    const auto found = formats.find(ToLower(std::filesystem::path(path).extension().string()));
    return found == formats.end() ? text : found->second;
}

// A first filter by declared types. A format may name only a base class, so kinship counts in both
// directions, and the loaded asset still has to be checked.
bool AssetFormat::CanGive(const Type& wanted) const {
    const bool givesComponents = types.front() == &TypeOf<SceneObject>() && wanted.IsA(TypeOf<Component>());
    return givesComponents || std::ranges::any_of(types, [&](const Type* type) {
               return type->IsA(wanted) || wanted.IsA(*type);
           });
}

} // namespace Engine
