/*
 * Packs generated text assets into bundles, then compares the processor time that the asset
 * service takes to load them with that of reading the same bundle files directly through libzip.
 * Loading is asynchronous: requests are queued together, and frames are run until the callbacks
 * have counted the texts in. Unloading happens between the timed parts, so that it is not charged
 * to either side. Both results are nanoseconds per asset.
 */
#include "assets/service/asset_service.h"
#include "bundle/resources.h"
#include "host/application.h"
#include "measure.h"
#include "packer.h"
#include "runtime/format.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"
#include "support/folders.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <cmath>
#include <ctime>

namespace Bench {
namespace {

using namespace Engine;

constexpr int BundleCount = 20;
constexpr int AssetsPerBundle = 50;
constexpr int AssetCount = BundleCount * AssetsPerBundle;
constexpr std::size_t AssetSize = 16 * 1024;
constexpr int Rounds = 15;

/// Text that compresses about as well as scripts do.
std::string MakeText(int seed) {
    // The seed alone decides the text, so runs repeat. The unsigned state wraps around on
    // overflow, which is well defined. Whole lines are added until the size is reached, and resize
    // then cuts the last one to give exactly 16,384 bytes.
    std::string text;
    text.reserve(AssetSize);
    std::uint32_t state = 2166136261u ^ static_cast<std::uint32_t>(seed);
    while (text.size() < AssetSize) {
        state = state * 1664525u + 1013904223u;
        text += Format("local value{0} = {1} -- roll\n", state % 97, state % 10007);
    }
    text.resize(AssetSize);
    return text;
}

// This clock adds up the processor time of all threads of the process; time spent asleep or
// blocked does not count.
double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// 0.002 seconds of work gives 2,000,000, which the caller divides by 1,000 assets to get 2,000 ns
// each.
double ProcessorNanosecondsOf(const std::function<void()>& work) {
    const double start = ProcessorSeconds();
    work();
    return (ProcessorSeconds() - start) * 1e9;
}

/// Every entry of every bundle file read with libzip, as the least that loading them can cost.
void ReadWithLibzip(const std::filesystem::path& folder) {
    // Twice the size of an asset, so that a single zip_fread can hold a whole text.
    std::vector<char> buffer(AssetSize * 2);
    for (int bundle = 0; bundle < BundleCount; ++bundle) {
        const std::string path = (folder / Format("shelf{0}", bundle)).string();
        zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
        const zip_int64_t entries = zip_get_num_entries(archive, 0);
        for (zip_int64_t entry = 0; entry < entries; ++entry) {
            zip_file_t* file = zip_fopen_index(archive, entry, 0);
            benchmark::DoNotOptimize(zip_fread(file, buffer.data(), buffer.size()));
            zip_fclose(file);
        }
        zip_close(archive);
    }
}

/// Starts the asset service on the package and answers it once it can serve.
Ref<ZqFrame::AssetService> StartService() {
    const auto service = New<SceneObject>("System")->AddComponent<ZqFrame::AssetService>();
    // Initialize runs as a routine, so frames have to pass before it can finish.
    const RoutineHandle start = service->StartRoutine(service->Initialize());
    while (!start->IsDone()) {
        FrameLoop::RunFrame();
    }
    return service;
}

using Addresses = std::vector<std::pair<std::string, std::string>>;

void LoadEverything(ZqFrame::AssetService& service, const Addresses& addresses) {
    int loaded = 0;
    for (const auto& [bundle, asset] : addresses) {
        // The callback holds a reference to the local counter, which the loop below keeps alive
        // until the texts are in.
        service.LoadTextAsset(bundle, asset,
                              [&loaded](Ref<EngineObject> text, std::string) { loaded += text ? 1 : 0; });
    }
    while (loaded < AssetCount) {
        FrameLoop::RunFrame();
    }
}

void UnloadEverything(ZqFrame::AssetService& service) {
    service.UnloadAll();
    service.UnloadAssetBundleManager();
    const Ref<AsyncOperation> unloading = Resources::UnloadUnusedAssets();
    while (!unloading->IsDone()) {
        FrameLoop::RunFrame();
    }
}

/// Processor time, workers included, to load 1,000 text assets of 16 KiB from 20 bundles.
Comparison MeasureAssets() {
    const Testing::ScratchFolder content;
    for (int bundle = 0; bundle < BundleCount; ++bundle) {
        for (int asset = 0; asset < AssetsPerBundle; ++asset) {
            // The seeds run from 0 to 999 without repeats, so each asset has its own text.
            Testing::WriteFile(content / Format("bundles/shelf{0}/Script{1}.txt", bundle, asset),
                               MakeText(bundle * AssetsPerBundle + asset));
        }
    }
    const Testing::ScratchFolder package;
    Pack::WritePackage({{content.Path()}, package.Path()});
    Application::SetFolders(package.Path(), Application::PersistentDataPath());
    const std::filesystem::path bundles = package / "assets/AssetBundles/Android";

    Addresses addresses;
    for (int bundle = 0; bundle < BundleCount; ++bundle) {
        for (int asset = 0; asset < AssetsPerBundle; ++asset) {
            addresses.emplace_back(Format("shelf{0}", bundle), Format("Script{0}", asset));
        }
    }
    const Ref<ZqFrame::AssetService> service = StartService();
    // Infinity lets the first round win. Keeping the smallest of the rounds on each side filters
    // out disturbance from the rest of the machine.
    Comparison best = {INFINITY, INFINITY};
    for (int round = 0; round < Rounds; ++round) {
        best.ours = std::min(best.ours, ProcessorNanosecondsOf([&] { LoadEverything(*service, addresses); }) /
                                            AssetCount);
        // Outside the timed call, and needed so that the next round does not find the assets still
        // loaded.
        UnloadEverything(*service);
        best.baseline =
            std::min(best.baseline, ProcessorNanosecondsOf([&] { ReadWithLibzip(bundles); }) / AssetCount);
    }
    return best;
}

const bool registered = Register("assets", MeasureAssets);

} // namespace
} // namespace Bench
