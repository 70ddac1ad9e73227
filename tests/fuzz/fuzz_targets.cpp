#include "fuzz/fuzz_targets.h"

#include "assets/database/manifest_reader.h"
#include "bundle/bundle.h"
#include "bundle/template_reader.h"
#include "core/utils/files/file_stream.h"
#include "host/application.h"
#include "net/download/flagment_manager.h"
#include "net/patch/binary_patch_utility.h"
#include "net/version/version_info.h"
#include "scene/frame_loop.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Fuzzing {

using namespace Engine;

namespace {

std::filesystem::path scratchFolder;

std::filesystem::path WriteScratch(const std::string& name, ByteView content) {
    const auto path = scratchFolder / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    return path;
}

/// Refusals are the readers' right; whatever they still hold is freed at the frame's end.
template <class Function>
void Refusing(Function read) {
    try {
        read();
    } catch (const std::exception&) {
    }
    FrameLoop::RunFrame();
}

class NothingResolves final : public AssetResolver {
public:
    Ref<EngineObject> Resolve(std::string_view, const Type&) override { return nullptr; }
};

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
    static constexpr std::string_view kinds[] = {
        ".png",        ".jpg",      ".obj",      ".wav",    ".ogg",
        ".mp3",        ".flac",     ".ttf",      ".shader", ".anim",
        ".controller", ".atlas",    ".skeleton", ".mat",    ".physicsmaterial",
        ".asset",      ".template", ".scene",
    };
    if (input.empty()) {
        return;
    }
    const std::string_view kind = kinds[input[0] % std::size(kinds)];
    Refusing([&] {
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
    manager->fetchNextFlagment();
    manager->SerializeToFile(path.string(), 7);
    return {ReadScratch(path)};
}

using ZqFrame::FileAccess;
using ZqFrame::FileMode;
using ZqFrame::FileStream;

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
    changed.insert(changed.begin() + 100, 300, 7);
    changed.resize(changed.size() - 1000);
    const auto path = scratchFolder / "seed.patch";
    {
        const auto output = New<FileStream>(path.string(), FileMode::Create, FileAccess::ReadWrite);
        ZqPlugins::BsDiff::BinaryPatchUtility::Create(OldContent(), changed, output);
    }
    return {ReadScratch(path)};
}

void ReadPatch(ByteView input) {
    Refusing([&] {
        const auto oldPath = WriteScratch("old.bin", OldContent());
        const auto patchPath = WriteScratch("patch.bin", input);
        const auto newPath = scratchFolder / "new.bin";
        const auto oldFile = New<FileStream>(oldPath.string(), FileMode::Open, FileAccess::Read);
        const auto newFile = New<FileStream>(newPath.string(), FileMode::Create, FileAccess::ReadWrite);
        ZqPlugins::BsDiff::BinaryPatchUtility::Apply(
            oldFile, [&] { return New<FileStream>(patchPath.string(), FileMode::Open, FileAccess::Read); },
            newFile, false);
    });
}

constexpr Target targets[] = {
    {"bundle", &ReadBundle},
    {"asset", &ReadAsset},
    {"template", &ReadTemplate},
    {"asset_manifest", &ReadAssetManifest},
    {"version_file", &ReadVersionFile},
    {"progress_file", &ReadProgressFile, &ProgressSeeds},
    {"patch", &ReadPatch, &PatchSeeds},
};

} // namespace

std::span<const Target> Targets() {
    return targets;
}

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
    std::filesystem::create_directories(scratch / "package");
    std::filesystem::create_directories(scratch / "data");
    Application::SetFolders(scratch / "package", scratch / "data");
}

} // namespace Fuzzing
