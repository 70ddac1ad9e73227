#pragma once

#include "runtime/bytes.h"
#include "runtime/containers.h"
#include "scene/engine_object.h"

namespace Engine {

/// Something that is loaded from a bundle, other than a template.
class ZQ_CLASS Asset : public EngineObject {
public:
    /// A JSON file has filled its fields. An exception refuses the file.
    ZQ_NATIVE virtual void OnFieldsLoaded() {}
};

/// The base of assets that are nothing but fields, read from an ".asset" file.
class ZQ_CLASS DataAsset : public Asset {};

/// A file's content as it is.
class ZQ_CLASS TextAsset final : public Asset {
public:
    explicit TextAsset(Bytes content = {}) : _content(std::move(content)) {}

    ZQ_PROPERTY const Bytes& Content() const { return _content; }
    /// Without a byte order mark.
    ZQ_PROPERTY std::string_view Text() const;
    ZQ_NATIVE std::size_t RuntimeMemorySize() const override { return sizeof(TextAsset) + _content.size(); }

private:
    ZQ_FIELD Bytes _content;
};

/// Which bundles each bundle of a package refers to.
class ZQ_CLASS BundleManifest final : public DataAsset {
public:
    std::vector<std::string> GetAllBundles() const;
    std::vector<std::string> GetDirectDependencies(const std::string& bundle) const;
    /// Direct and indirect ones, each once and after those that it depends on itself.
    std::vector<std::string> GetAllDependencies(const std::string& bundle) const;

private:
    ZQ_FIELD OrderedMap<std::string, std::vector<std::string>> _dependencies;
};

} // namespace Engine
