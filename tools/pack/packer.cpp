/*
 * Turns content folders into a package folder. WritePackage reads the merged content, packs the
 * built-in resources and each bundle in memory, and loads them all once to check them and find
 * their dependencies. From the results it makes the bundle manifest, the asset database and the
 * version files. ReplacePackage touches the output folder last, when the whole package is ready in
 * memory.
 */
#include "packer.h"

#include "bundle/resources.h"
#include "bundle/zip_archive.h"
#include "content_tree.h"
#include "core/config/build.h"
#include "core/utils/cipher/zq_util.h"
#include "host/application.h"
#include "host/files.h"
#include "lua/lua_stack.h"
#include "lua_host/loaders/record_write_check.h"
#include "runtime/format.h"
#include "runtime/lifetime.h"
#include "runtime/text.h"

#include <nlohmann/json.hpp>

#include <ranges>

namespace Pack {
namespace {

using namespace Engine;
namespace fs = std::filesystem;

using FileContents = std::map<std::string, Bytes>;
using Dependencies = std::map<std::string, std::vector<std::string>>;

const std::string PlatformFolder = "Android";
const std::string StreamingFolder = "assets/";
const std::string BundleFolder = StreamingFolder + "AssetBundles/" + PlatformFolder + "/";
const std::string DefaultPackageVersion = "1.0.0";

struct PackedBundle {
    Bytes file;
    /// "name,size" for each asset.
    std::vector<std::string> assets;
};

/// Scripts are found by file name alone, wherever they lie.
class ScriptChecker {
public:
    // Keeps a reference to the callback, which has to outlive the checker.
    explicit ScriptChecker(const Warn& warn) : _warn(warn) {}

    /// A syntax error or a warning names the script by its bundle and path, as the asset errors do, not by
    /// where the content folder lies.
    void Check(const fs::path& source, const std::string& place, ByteView text) {
        // PackBundle makes one checker for each bundle, so two scripts clash when they share a
        // file name within a bundle, even in different folders, but not across bundles.
        if (const auto [first, isNew] = _byName.emplace(source.filename(), source); !isNew) {
            throw FormatError(source.string() + ": " + first->second.string() +
                              " is a script of the same name");
        }
        if (luaL_loadbufferx(_lua.get(), AsText(text).data(), text.size(), "=", "t") != 0) {
            throw FormatError(place + lua_tostring(_lua.get(), -1));
        }
        // Drops the compiled chunk; otherwise the stack would grow with every script of the
        // bundle.
        lua_settop(_lua.get(), 0);
        for (const auto& finding : LuaFramework::RecordWriteCheck::Registered().Find(AsText(text))) {
            _warn(finding.Describe(place));
        }
    }

private:
    const Warn& _warn;
    std::unique_ptr<lua_State, decltype(&lua_close)> _lua = {luaL_newstate(), lua_close};
    std::map<std::string, fs::path> _byName;
};

Bytes ZipBundle(const std::string& name, FileContents entries) {
    // The bundle carries its own name inside the file, and Verify relies on it to key the
    // dependencies.
    entries[std::string(Bundle::NameEntry)] = ToBytes(name);
    return ZipArchive::Write(entries);
}

PackedBundle PackBundle(const std::string& name, const FileSet& files, const Warn& warn) {
    PackedBundle packed;
    FileContents entries;
    ScriptChecker scripts(warn);
    for (const auto& [path, source] : files) {
        // The asset database separates its fields with '|', ',' and line breaks and has no
        // escaping, so a name that holds one would break its record apart.
        if ((name + path).find_first_of("|,#\n") != std::string::npos) {
            throw FormatError(source.string() + ": a name cannot hold '|', ',' or '#'");
        }
        Bytes content = Files::Read(source);
        const bool isScript = path.ends_with(".lua");
        if (isScript) {
            // The check needs the plain text, so it has to come before the scrambling, which
            // changes the content in place.
            scripts.Check(source, name + "/" + path, content);
            // Scripts ship scrambled; the script loaders undo it.
            ZqFrame::ZqUtil::Encrypt(content, std::nullopt);
        }
        // The database lists an asset by the stem of its entry: "ui/main.lua" is stored as
        // "ui/main.lua.bytes" and listed as "main.lua", while "ui/icon.png" is listed as "icon".
        // The size is that of the stored content, after scrambling.
        const fs::path entry = isScript ? path + ".bytes" : path;
        packed.assets.push_back(Format("{0},{1}", entry.stem().string(), content.size()));
        entries[entry] = std::move(content);
    }
    packed.file = ZipBundle(name, std::move(entries));
    return packed;
}

/// Loads every asset as the player would, which is also how the dependencies are found.
Dependencies Verify(const std::map<std::string, PackedBundle>& bundles) {
    std::vector<Ref<Bundle>> opened;
    // Unloads what was opened even if a later load or check throws.
    const ScopeExit close([&] {
        for (const Ref<Bundle>& bundle : opened) {
            bundle->Unload(true);
        }
    });
    // All bundles are open before the first is verified, so an asset can refer to a bundle that
    // comes later in name order.
    for (const auto& [name, packed] : bundles) {
        opened.push_back(Bundle::LoadFromMemory(packed.file));
    }

    Dependencies dependencies;
    for (const Ref<Bundle>& bundle : opened) {
        dependencies[bundle->Name()] = bundle->Verify();
    }
    for (auto& [name, needed] : dependencies) {
        // The built-in resources ship as a file of their own outside the bundle folder, so they
        // are not listed as a dependency. Sorting keeps the manifest independent of the order in
        // which references were found.
        std::erase(needed, Resources::BundleName);
        std::ranges::sort(needed);
    }
    // Needs the built-in bundle to be among those passed in, as extract would otherwise return an
    // empty node. Taking it out also keeps it out of the manifest. What is left in its list are
    // references to ordinary bundles, which built-in assets must not have.
    const auto builtIn = dependencies.extract(std::string(Resources::BundleName));
    if (!builtIn.mapped().empty()) {
        throw FormatError("resources: a built-in asset refers to the bundle " + builtIn.mapped().front());
    }
    return dependencies;
}

Bytes MakeManifestBundle(const Dependencies& dependencies) {
    const nlohmann::json manifest = {{"$type", "Engine.BundleManifest"}, {"Dependencies", dependencies}};
    return ZipBundle(PlatformFolder, {{"AssetBundleManifest.asset", ToBytes(manifest.dump(2))}});
}

// After the version line and an empty line, each bundle takes two lines: name, CRC and MD5 joined
// by '|', then its assets joined by '|', such as "main.lua,40|icon,7".
std::string MakeAssetDatabase(const std::map<std::string, PackedBundle>& bundles, int resourceVersion) {
    std::string text = Format("ResourceVersion={0}\n\n", resourceVersion);
    for (const auto& [name, packed] : bundles) {
        text += Format("{0}|{1}|{2}\n{3}\n", name, Crc32(packed.file), ToHex(Md5(packed.file)),
                       Join(packed.assets, "|"));
    }
    return text;
}

std::string PackageVersionIn(std::string_view versionFile) {
    for (const std::string& line : Split(versionFile, "\n")) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && Trim(line.substr(0, equals)) == "PackageVersionName") {
            return std::string(Trim(line.substr(equals + 1)));
        }
    }
    throw FormatError("streaming/Version.ini: PackageVersionName is missing");
}

/// The content may bring its own "Version.ini". Downloads are wiped at every start unless the resources name
/// the package's version as their base.
void AddVersionFiles(FileContents& package, int version) {
    const std::string defaults = Format("PackageVersionName={0}\nAssemblyVersionName={0}\nBuildMode={1}"
                                        "\nChannelType=Desktop\nIsPreview=false\n",
                                        DefaultPackageVersion, ZqFrame::Build::BuildName());
    // Keeps a Version.ini that the content brought, so the streaming files must already be in the
    // package. The reference stays valid when Resource.ini is added below, as a map does not move
    // its elements. The version number is split by decimal digits: 1'020'304 becomes 1.2.3.4.
    const Bytes& versionFile =
        package.try_emplace(StreamingFolder + "Version.ini", ToBytes(defaults)).first->second;
    package[StreamingFolder + "Resource.ini"] = ToBytes(Format(
        "ResourceVersionName={0}.{1}.{2}.{3}\nBaseVersionName={4}\n", version / 1'000'000,
        version / 10'000 % 100, version / 100 % 100, version % 100, PackageVersionIn(AsText(versionFile))));
}

void ReplacePackage(const fs::path& folder, const FileContents& package) {
    // The resources file marks the folder as an earlier package, whose streaming folder may be
    // deleted so that no stale bundles remain. A streaming folder without that mark may belong to
    // something else and is refused instead of wiped.
    if (fs::exists(folder / Resources::FileName)) {
        fs::remove_all(folder / StreamingFolder);
    } else if (fs::exists(folder / StreamingFolder)) {
        throw IoError(folder.string() + ": the folder holds files that are not a package");
    }
    for (const auto& [path, content] : package | std::views::reverse) {
        Files::WriteAtomically(folder / path, content);
    }
}

} // namespace

void WritePackage(const Options& options) {
    // The old state is captured before the switch below and comes back on every way out,
    // exceptions included.
    const ScopeExit restore([wasPlaying = Application::IsPlaying()] { Application::SetPlaying(wasPlaying); });
    Application::SetPlaying(false);

    const ContentTree content = ContentTree::Read(options.contentFolders);
    const std::string builtInName(Resources::BundleName);
    std::map<std::string, PackedBundle> bundles = {
        {builtInName, PackBundle(builtInName, content.resources, options.warn)}};
    for (const auto& [name, files] : content.bundles) {
        // Bundles and built-in resources share one map, so a bundle of the built-in name would
        // replace them. The platform name is the file name of the manifest bundle.
        if (name == builtInName || name == PlatformFolder) {
            throw FormatError("bundles/" + name + ": the name is reserved");
        }
        bundles[name] = PackBundle(name, files, options.warn);
    }

    // The order of the next steps matters: Verify needs the built-in bundle, which is then
    // extracted so that the database does not list it, and the database takes its checksums before
    // the loop moves the files away.
    FileContents package;
    package[BundleFolder + PlatformFolder] = MakeManifestBundle(Verify(bundles));
    package[std::string(Resources::FileName)] = bundles.extract(builtInName).mapped().file;
    package[BundleFolder + "AssetDatabase.manifest"] =
        ToBytes(MakeAssetDatabase(bundles, options.resourceVersion));
    for (auto& [name, packed] : bundles) {
        package[BundleFolder + name] = std::move(packed.file);
    }
    for (const auto& [path, source] : content.streaming) {
        package[StreamingFolder + path] = Files::Read(source);
    }
    AddVersionFiles(package, options.resourceVersion);
    ReplacePackage(options.package, package);
}

} // namespace Pack
