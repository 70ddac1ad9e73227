/*
 * Pairs reader names with functions that feed raw bytes to one reader, and for some readers with
 * functions that build valid starting inputs. A caller looks a row up with FindTarget and then
 * passes inputs to its read function one after another in the same process. Each reader does its
 * work inside Refusing, which turns a standard exception into a normal return and settles what the
 * input left behind. Readers that want a file on disk get one in the scratch folder, so
 * PrepareEnvironment has to run before them and before the seed functions.
 */
#include "fuzz/fuzz_targets.h"

#include "assets/database/manifest_reader.h"
#include "bundle/bundle.h"
#include "bundle/template_reader.h"
#include "bundle/zip_archive.h"
#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "core/utils/files/file_stream.h"
#include "host/application.h"
#include "host/window.h"
#include "net/download/flagment_manager.h"
#include "net/patch/binary_patch_utility.h"
#include "net/socket/ip_poll_manager.h"
#include "net/version/version_info.h"
#include "platform_bridge/native/native.h"
#include "runtime/main_thread.h"
#include "scene/world.h"
#include "ui/text/graphic_text.h"
#include "ui/text/hyper_text.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace Fuzzing {

using namespace Engine;

namespace {

// Empty until PrepareEnvironment sets it; a name joined to an empty path would be relative to the
// working directory.
std::filesystem::path scratchFolder;

std::filesystem::path WriteScratch(const std::string& name, ByteView content) {
    const auto path = scratchFolder / name;
    // Truncation keeps the tail of a longer earlier input out of a shorter one. The temporary
    // stream closes before the path is returned, so a reader that opens it finds the written
    // content.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    return path;
}

/// Refusals are the readers' right. What they destroyed or posted is then settled as a frame's end would,
/// without the frame: no behaviour, routine or drawing runs for an input.
template <class Function>
void Refusing(Function read) {
    // Only exceptions derived from std::exception count as refusals; a throw of another type
    // leaves this function. The settling stands after the try block so that a refused input is
    // cleaned up like an accepted one, and an exception from the settling itself is not swallowed.
    try {
        read();
    } catch (const std::exception&) {
    }
    MainThread::RunPosted();
    World::Get().DestroyWhatIsDue();
    MainThread::ReleaseNow();
}

// Answers every reference with null, so an asset or template is built alone and its reader has to
// cope with references that lead nowhere.
class NothingResolves final : public AssetResolver {
public:
    Ref<EngineObject> Resolve(std::string_view, const Type&) override { return nullptr; }
};

/// Small bundles, an entry or a few of each kind that the bundle reader decodes, one naming another: the
/// bundle reader's own paths, where the packed bundles would spend each input in megabytes of recorded
/// throws.
std::vector<Bytes> BundleSeeds() {
    static constexpr std::uint8_t Dot[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
        0xda, 0x63, 0xfc, 0xcf, 0xc0, 0x50, 0x0f, 0x00, 0x04, 0x85, 0x01, 0x80, 0x84, 0xa9,
        0x8c, 0x21, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // A reference is written as the bundle's name, a bar and the entry's name without its
    // extension: "seed|Dot" in Felt.mat points at Dot.png, and "seed|Die" in Crate.template at
    // Die.physicsMaterial. The name entry must therefore hold "seed", or these links lead nowhere.
    const std::map<std::string, Bytes> entries = {
        {"Dot.png", Bytes(std::begin(Dot), std::end(Dot))},
        {"Felt.mat", ToBytes(R"({"ShaderName": "Standard", "Colors": {"_Color": "#2e7d32"}, )"
                             R"("Textures": {"_MainTex": "seed|Dot"}})")},
        {"Die.physicsMaterial", ToBytes(R"({"Friction": 0.6, "Bounciness": 0.3})")},
        {"Face.obj",
         ToBytes("v 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvn 0 0 1\nf 1/1/1 2/2/1 3/3/1\n")},
        {"Crate.template",
         ToBytes(
             R"({"name": "Crate", "components": {"Transform": {"LocalPosition": [0, 1, 0]}, )"
             R"("BoxCollider": {"Size": [1, 1, 1], "Material": "seed|Die"}}, )"
             R"("children": [{"name": "Lid", "components": {"Transform": {"LocalScale": [2, 1, 2]}}}]})")},
        {"Throw.asset",
         ToBytes(R"({"$type": "DiceResultAsset", "CollisionFrame": [4], "OriginResult": [2, 3, 1], )"
                 R"("Poss1": [[-1.7, 4.0, -0.4], [-1.6, 4.1, -0.2]]})")},
    };
    std::vector<Bytes> seeds;
    std::map<std::string, Bytes> all = {{std::string(Bundle::NameEntry), ToBytes("seed")}};
    for (const auto& [name, content] : entries) {
        // Six entries give seven bundles. In a bundle with a single asset, Felt.mat's "seed|Dot"
        // has no target beside it; in the last bundle, which holds all the entries, it has one.
        seeds.push_back(
            ZipArchive::Write({{std::string(Bundle::NameEntry), ToBytes("seed")}, {name, content}}));
        all.emplace(name, content);
    }
    seeds.push_back(ZipArchive::Write(all));
    return seeds;
}

void ReadBundle(ByteView input) {
    Refusing([&] {
        const Ref<Bundle> bundle = Bundle::LoadFromMemory(Bytes(input.begin(), input.end()));
        if (bundle) {
            bundle->LoadAllAssets();
            bundle->Unload(true);
        }
    });
}

/// The first byte picks the kind of file; the rest is its content.
void ReadAsset(ByteView input) {
    // The order and number of kinds are part of the input format. Of 18 kinds, a first byte of 20
    // picks index 20 % 18 = 2, ".obj"; with a nineteenth kind it would pick index 1, ".jpg", so
    // kept inputs can change their meaning when this list does.
    static constexpr std::string_view kinds[] = {
        ".png",        ".jpg",      ".obj",      ".wav",    ".ogg",
        ".mp3",        ".flac",     ".ttf",      ".shader", ".anim",
        ".controller", ".atlas",    ".skeleton", ".mat",    ".physicsmaterial",
        ".asset",      ".template", ".scene",
    };
    // Without a first byte there is no kind to pick, and begin() + 1 would pass the end. An input
    // of one byte is allowed and decodes empty content.
    if (input.empty()) {
        return;
    }
    const std::string_view kind = kinds[input[0] % std::size(kinds)];
    Refusing([&] {
        // Reading has two stages: decode turns the bytes into a builder, and the builder then
        // makes the objects with the resolver. Both run inside Refusing, so either may refuse.
        const AssetBuilder build = AssetFormat::Of(std::string("file") + std::string(kind))
                                       .decode(Bytes(input.begin() + 1, input.end()));
        NothingResolves resolver;
        for (const Ref<EngineObject>& asset : build(resolver)) {
            Destroy(asset);
        }
    });
}

void ReadTemplate(ByteView input) {
    Refusing([&] {
        const Json json = ParseJson(input);
        NothingResolves resolver;
        if (const Ref<SceneObject> root = TemplateReader(resolver).ReadTemplate(json)) {
            Destroy(root);
        }
    });
}

void ReadAssetManifest(ByteView input) {
    Refusing([&] {
        // A new map for each input keeps the entries of one manifest from affecting the next.
        ZqFrame::BundleDescMap bundles;
        ZqFrame::ManifestReader::Read(AsText(input), bundles);
    });
}

void ReadVersionFile(ByteView input) {
    Refusing([&] { ZqPlugins::VersionInfo::ParsePairs(AsText(input)); });
}

void ReadProgressFile(ByteView input) {
    Refusing([&] {
        const auto path = WriteScratch("progress.ccfg", input);
        // The sizes, 1,048,576 and 65,536, and the 7 below are those that ProgressSeeds saves
        // with, so its seed is read by a manager set up like its writer. Change them in both
        // places. The loaded state is used only when the file was accepted.
        const auto manager = New<ZqFrame::FlagmentManager>(1 << 20, 64 << 10);
        if (manager->DeserializeFromFile(path.string(), 7)) {
            manager->getDownloadedCount();
            manager->fetchNextFlagment();
        }
    });
}

Bytes ReadScratch(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

std::vector<Bytes> ProgressSeeds() {
    const auto path = scratchFolder / "seed.ccfg";
    const auto manager = New<ZqFrame::FlagmentManager>(1 << 20, 64 << 10);
    // Taking one fragment before saving makes the seed the state of a download that has already
    // begun.
    manager->fetchNextFlagment();
    manager->SerializeToFile(path.string(), 7);
    return {ReadScratch(path)};
}

using ZqFrame::FileAccess;
using ZqFrame::FileMode;
using ZqFrame::FileStream;

// The old file that patches are made from and applied to. PatchSeeds and ReadPatch must share it,
// since a patch makes sense only against the content it was made from. The bytes follow a fixed
// rule, such as 9 * 31 % 251 = 28 at index 9, so seeds stay valid from run to run.
const Bytes& OldContent() {
    static const Bytes bytes = [] {
        Bytes content(4096);
        for (std::size_t index = 0; index < content.size(); ++index) {
            content[index] = static_cast<std::uint8_t>(index * 31 % 251);
        }
        return content;
    }();
    return bytes;
}

std::vector<Bytes> PatchSeeds() {
    Bytes changed = OldContent();
    // The new content has 300 bytes inserted at offset 100 and loses its last 1000, so it is 4096
    // + 300 - 1000 = 3396 bytes long. The patch thus has to express added, shifted and missing
    // data.
    changed.insert(changed.begin() + 100, 300, 7);
    changed.resize(changed.size() - 1000);
    const auto path = scratchFolder / "seed.patch";
    {
        // The inner block gives up this reference to the stream before ReadScratch opens the same
        // file.
        const auto output = New<FileStream>(path.string(), FileMode::Create, FileAccess::ReadWrite);
        ZqPlugins::BsDiff::BinaryPatchUtility::Create(OldContent(), changed, output);
    }
    return {ReadScratch(path)};
}

void ReadPatch(ByteView input) {
    // The old file is the same for every input.
    static const auto oldPath = WriteScratch("old.bin", OldContent());
    Refusing([&] {
        const auto patchPath = WriteScratch("patch.bin", input);
        const auto newPath = scratchFolder / "new.bin";
        const auto oldFile = New<FileStream>(oldPath.string(), FileMode::Open, FileAccess::Read);
        const auto newFile = New<FileStream>(newPath.string(), FileMode::Create, FileAccess::ReadWrite);
        // The patch is handed over as a function that opens a new stream on each call, so several
        // parts of it can be read with separate positions.
        ZqPlugins::BsDiff::BinaryPatchUtility::Apply(
            oldFile, [&] { return New<FileStream>(patchPath.string(), FileMode::Open, FileAccess::Read); },
            newFile, false);
    });
}

void ReadAddressCache(ByteView input) {
    // The manager reads its file again only when the path changes.
    static bool second = false;
    // Flipping on each call gives addresses-b, addresses-a, addresses-b and so on, so two inputs
    // in a row never share a path.
    second = !second;
    Refusing([&] {
        const auto path = WriteScratch(second ? "addresses-b" : "addresses-a", input);
        const auto manager = New<ZqFrame::IpPollManager>();
        manager->Init("127.0.0.1", 80, std::nullopt, path.string(), true);
        manager->GetCacheMatchIpPort();
        manager->CheckNetWorkTypeHasCacheIpPort("WIFI");
        // Saving another port after the reads also exercises the writing side on top of whatever
        // the input loaded.
        manager->SaveIpPortToCache(New<ZqFrame::IpPort>("127.0.0.1", 81));
    });
}

/// Plain, link and inline-sprite text side by side on a small off-screen canvas, laid out and drawn by
/// the frame.
struct TextStage {
    TextStage() {
        Window::Open({.width = 96, .height = 96, .headless = true});
        const auto canvas = New<SceneObject>("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        plain = Place<Text>(*canvas, "Plain");
        link = Place<HyperText>(*canvas, "Link");
        sprites = Place<ZqFrame::Item::GraphicText>(*canvas, "Sprites");
    }

    template <class T>
    static Ref<T> Place(SceneObject& canvas, std::string name) {
        const auto object = New<SceneObject>(std::move(name), canvas.transform());
        // The box of 90 by 30 fits inside the window of 96 by 96.
        object->AddComponent<RectTransform>()->SetSizeDelta({90, 30});
        return object->AddComponent<T>();
    }

    Ref<Text> plain;
    Ref<HyperText> link;
    Ref<ZqFrame::Item::GraphicText> sprites;
};

void ReadRichText(ByteView input) {
    // Built on the first input and kept for all later ones, since it opens a window. It stands
    // outside Refusing, so a failure to build the stage is not mistaken for a refused input.
    static const TextStage stage;
    const std::string text(AsText(input));
    Refusing([&] {
        stage.plain->SetText(text);
        stage.link->Settext(text);
        stage.sprites->SetText(text);
        // Parsed and laid out into meshes, as a frame would before it draws them.
        stage.plain->RebuildIfDirty();
        stage.link->RebuildIfDirty();
        stage.sprites->RebuildIfDirty();
    });
}

std::vector<Bytes> RichTextSeeds() {
    std::vector<Bytes> seeds;
    // The samples cover nested styles, links with different attributes, and sprites sized in units
    // and in percent. The Chinese characters take three bytes each in UTF-8, so mutations can also
    // cut a character apart.
    for (const std::string_view text : {
             "<color=#ff8800>gold</color> <size=20>big</size> <b>bold <i>both</i></b>",
             "<u><a click=open url=https://example.invalid/a>a link</a></u> and <u><a click=say "
             "msg=hi>hi</a></u>",
             "a sprite <quad sprite=dice size=20 /> inline, 骰子 and <quad sprite=pip size=50% /> more",
         }) {
        seeds.emplace_back(text.begin(), text.end());
    }
    return seeds;
}

std::vector<Bytes> AddressCacheSeeds() {
    const auto path = scratchFolder / "seed-addresses";
    const auto manager = New<ZqFrame::IpPollManager>();
    // The path differs from the two that ReadAddressCache uses, so making seeds does not disturb
    // its alternation.
    manager->Init("127.0.0.1", 80, std::nullopt, path.string(), true);
    manager->SaveIpPortToCache(New<ZqFrame::IpPort>("127.0.0.1", 8080));
    return {ReadScratch(path)};
}

// The names are also folder names under tests/fuzz/cases, where a folder without a matching row
// fails the replay test, so rename both together. A row without a third value has null seeds,
// which the driver checks before calling.
constexpr Target targets[] = {
    {"bundle", &ReadBundle, &BundleSeeds},
    {"asset", &ReadAsset},
    {"template", &ReadTemplate},
    {"asset_manifest", &ReadAssetManifest},
    {"version_file", &ReadVersionFile},
    {"progress_file", &ReadProgressFile, &ProgressSeeds},
    {"patch", &ReadPatch, &PatchSeeds},
    {"address_cache", &ReadAddressCache, &AddressCacheSeeds},
    {"rich_text", &ReadRichText, &RichTextSeeds},
};

} // namespace

std::span<const Target> Targets() {
    return targets;
}

// Matches the whole name, case included, and returns null for an unknown one. The pointer leads
// into a constant table and stays valid for the whole run.
const Target* FindTarget(std::string_view name) {
    for (const Target& target : targets) {
        if (target.name == name) {
            return &target;
        }
    }
    return nullptr;
}

void PrepareEnvironment(const std::filesystem::path& scratch) {
    scratchFolder = scratch;
    // This also creates the scratch folder itself, which WriteScratch needs because opening a file
    // for writing makes no folders.
    std::filesystem::create_directories(scratch / "package");
    std::filesystem::create_directories(scratch / "data");
    Application::SetFolders(scratch / "package", scratch / "data");
    // The address cache asks for the kind of network; no Java VM is started for that here.
    ZqFrame::Native::SetReportedNetWorkType("WIFI");
}

} // namespace Fuzzing
