#include "support/engine_test.h"

namespace Testing {
namespace {

using testing::HasSubstr;
using testing::Not;
using CrashCasesTest = EngineTest;

/// The player with no display, as a user runs it. A sanitized player would count the GL driver's own
/// allocations as leaks of its own, so leaks are left to the tests that run in process.
TEST_F(CrashCasesTest, ThePlayerRunsTheCasesThatOnceBroughtItDownAndEndsWithCodeZeroAndNoReport) {
    const std::filesystem::path package = scratch / "package";
    const CommandResult pack = RunCommand(
        (BuildFolder() / "bin/zqpack").string() + " -o " + package.string() + " " +
        (SourceFolder() / "content/base").string() + " " + (SourceFolder() / "content/sample").string() +
        " " + (SourceFolder() / "tests/crash_cases/content").string() + " 2>&1");
    ASSERT_EQ(pack.exitCode, 0) << pack.output;
    const CommandResult run =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 " +
                   (BuildFolder() / "bin/pelindra").string() + " --package " + package.string() + " --data " +
                   (scratch / "data").string() + " --headless --size 180x320 --step 0.02 --frames 150 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("crash cases ran 9, 0 failed; cell handlers ran 7 of 7")) << run.output;
    EXPECT_THAT(run.output, HasSubstr("pairs of bodies overlap"));
    for (const char* report : {"Sanitizer", "runtime error", "terminate called", "error:"}) {
        EXPECT_THAT(run.output, Not(HasSubstr(report))) << run.output;
    }
}

} // namespace
} // namespace Testing
