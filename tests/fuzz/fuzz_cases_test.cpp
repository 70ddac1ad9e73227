#include "fuzz/fuzz_targets.h"
#include "support/engine_test.h"

#include <fstream>
#include <iterator>

namespace {

using namespace Testing;

/// The inputs that once broke a reader, kept by reader in tests/fuzz/cases. Each must now be read or refused;
/// under the sanitizers, anything else stops the run.
class FuzzCasesTest : public EngineTest {};

TEST_F(FuzzCasesTest, EveryKeptInputIsReadOrRefused) {
    Fuzzing::PrepareEnvironment(scratch.Path());
    int replayed = 0;
    for (const auto& folder : std::filesystem::directory_iterator(SourceFolder() / "tests/fuzz/cases")) {
        const Fuzzing::Target* target = Fuzzing::FindTarget(folder.path().filename().string());
        ASSERT_NE(target, nullptr) << "No reader is named " << folder.path().filename();
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(file.path().string());
            std::ifstream stream(file.path(), std::ios::binary);
            const Engine::Bytes input(std::istreambuf_iterator<char>(stream), {});
            target->read(input);
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
    TakeErrors();
}

} // namespace
