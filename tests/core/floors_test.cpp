/*
 * Runs the floors script on folders of sources and checks its exit code and its report. Small
 * made-up trees cover the rules one at a time, then a copy of the real sources has to pass as it
 * is and fail once an upward include is added.
 */
#include "support/folders.h"

#include <gmock/gmock.h>

#include <fstream>

namespace Testing {
namespace {

using testing::HasSubstr;

// Standard error is joined to standard output, so a fault is found in the result whichever stream
// the script prints it on.
CommandResult CheckFloors(const std::filesystem::path& folder) {
    return RunCommand("python3 " + (SourceFolder() / "scripts/floors").string() + " " + folder.string() +
                      " 2>&1");
}

struct FloorsCase {
    const char* name;
    Files files;
    /// Empty when the check passes.
    std::string fault;
};

TEST(Floors, AFileMayIncludeItsOwnFloorLowerOnesAndTheEngineOnly) {
    const FloorsCase cases[] = {
        {"down and the engine",
         {{"core/log/log.h", "#pragma once\n#include \"runtime/text.h\"\n"},
          {"ui/popups/dialog.cpp", "#include \"ui/popups/dialog.h\"\n  #  include \"core/log/log.h\"\n"},
          {"client/game.cpp", "#include \"shell/stages/stage.h\"\n#include <vector>\n"}},
         ""},
        {"up from core",
         {{"core/log/log.cpp", "#include \"core/log/log.h\"\n\n#include \"ui/popups/dialog.h\"\n"}},
         "core/log/log.cpp:3: core includes ui/popups/dialog.h, but ui lies above core"},
        {"up between two upper floors",
         {{"lua_host/vm/vm.cpp",
           "// #include \"debug/commented.h\"\n #include \"debug/overlay/canvas.h\"\n"}},
         "lua_host/vm/vm.cpp:2: lua_host includes debug/overlay/canvas.h, but debug lies above lua_host"},
        {"a folder that is no floor",
         {{"gadgets/gadget.h", "#pragma once\n"}},
         "gadgets is not one of the floors"},
    };
    for (const FloorsCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A new folder for each case keeps the files of one case out of the check of the next.
        const ScratchFolder folder;
        WriteFiles(folder.Path(), test.files);
        const CommandResult result = CheckFloors(folder.Path());
        if (test.fault.empty()) {
            EXPECT_EQ(result.exitCode, 0) << result.output;
        } else {
            EXPECT_NE(result.exitCode, 0);
            EXPECT_THAT(result.output, HasSubstr(test.fault));
        }
    }
}

/// The sources as they are pass; one include planted in a copy of them fails the check.
TEST(Floors, TheSourcesPassAndAPlantedUpwardIncludeFails) {
    const ScratchFolder folder;
    const std::filesystem::path copy = folder / "src";
    std::filesystem::copy(SourceFolder() / "src", copy, std::filesystem::copy_options::recursive);
    // The copy has to pass before anything is planted, or the failure below would prove nothing.
    const CommandResult clean = CheckFloors(copy);
    ASSERT_EQ(clean.exitCode, 0) << clean.output;

    // The stream is a temporary that closes at the end of this statement, so the line is on disk
    // before the script reads the file.
    std::ofstream(copy / "core/config/build.cpp", std::ios::app)
        << "#include \"net/version/version_info.h\"\n";
    const CommandResult planted = CheckFloors(copy);
    EXPECT_NE(planted.exitCode, 0);
    EXPECT_THAT(planted.output,
                HasSubstr("core includes net/version/version_info.h, but net lies above core"));
}

} // namespace
} // namespace Testing
