#pragma once

#include "reflect/type_of.h"
#include "runtime/bytes.h"
#include "scene/engine_object.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

/// Finds the assets that a file refers to.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;

    /// `address` is "bundle|asset", "|asset" for the file's own bundle or "resources|asset" for a built-in
    /// one;
    /// "#name" after it picks a sub-asset. Empty when the player cannot find it; the packer throws instead.
    virtual Ref<EngineObject> Resolve(std::string_view address, const Type& type) = 0;
};

/// The main thread's half of reading a file. It answers the asset, then its sub-assets.
using AssetBuilder = std::function<std::vector<Ref<EngineObject>>(AssetResolver&)>;

/// How one kind of file becomes assets. Either half throws for a file that it refuses.
struct AssetFormat {
    /// In lower case, with the dot.
    std::vector<std::string> extensions;

    /// The class of the asset, or a base of it, and those of its sub-assets.
    std::vector<const Type*> types;

    /// The half that may run on a worker. It must not touch the scene or the graphics context.
    std::function<AssetBuilder(Bytes content)> decode;

    /// Before main(): `const bool registered = AssetFormat::Register({...});`.
    static bool Register(AssetFormat format);

    /// The format of a JSON file that holds the fields of one asset class.
    static AssetFormat ForFields(std::string extension, const Type& type);

    /// A file of no known format is a text asset.
    static const AssetFormat& Of(std::string_view path);

    bool CanGive(const Type& wanted) const;
};

} // namespace Engine
