// The entry points of the fuzzing driver. PELINDRA_FUZZ_TARGET names the reader; with PELINDRA_FUZZ_SEEDS
// set to a folder, the driver writes that reader's seed inputs there and stops.
#include "fuzz/fuzz_targets.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// LLVMFuzzerInitialize sets this once and exits when no reader matches, so LLVMFuzzerTestOneInput
// can use it without a null check.
const Fuzzing::Target* target = nullptr;

int WriteSeeds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    if (target->seeds) {
        int number = 0;
        for (const Engine::Bytes& seed : target->seeds()) {
            // The number is raised before use, so the files are seed1, seed2 and so on. The
            // temporary stream closes at the end of the statement, which flushes it.
            std::ofstream(folder / ("seed" + std::to_string(++number)), std::ios::binary)
                .write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
        }
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("PELINDRA_FUZZ_TARGET");
    target = name ? Fuzzing::FindTarget(name) : nullptr;
    if (!target) {
        std::fprintf(stderr, "PELINDRA_FUZZ_TARGET must name one of:");
        for (const Fuzzing::Target& known : Fuzzing::Targets()) {
            std::fprintf(stderr, " %.*s", static_cast<int>(known.name.size()), known.name.data());
        }
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    const auto scratch =
        std::filesystem::temp_directory_path() / ("pelindra-fuzz-" + std::to_string(getpid()));
    static const std::filesystem::path folder = scratch;
    // atexit takes a plain function, so the lambda captures nothing and reads the static path.
    // That static is built before the handler is registered and so outlives it.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    Fuzzing::PrepareEnvironment(scratch);
    if (const char* seeds = std::getenv("PELINDRA_FUZZ_SEEDS")) {
        // This runs after PrepareEnvironment because some seed functions write into the scratch
        // folder first.
        std::exit(WriteSeeds(seeds));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    target->read({data, size});
    return 0;
}
