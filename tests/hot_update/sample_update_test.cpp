/*
 * Runs the built player as a separate process against a local nginx and reads the outcome from its
 * output. Two packages are made of the sample, the second with a changed panel and script, and the
 * update tool writes the step between them into the folder that nginx serves. The player then
 * starts on the first package and has to fetch, install, restart and play the second within one
 * command.
 */
#include "net/local_servers.h"
#include "packer.h"
#include "render/texture_2d.h"
#include "support/engine_test.h"
#include "update_files.h"

namespace Testing {
namespace {

using namespace Engine;
using testing::HasSubstr;
namespace fs = std::filesystem;

/// The player with no display, as the player tests run it, stopped should it restart for ever.
std::string Player() {
    // A player stopped by `timeout` exits with a code other than 0, so the exit code check in the
    // test also catches endless restarts.
    return "timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 " +
           (BuildFolder() / "bin" / "pelindra").string();
}

/// The sample's table panel with its throw button renamed, as a version 2 that a person sees.
std::string RenamedThrowButton() {
    std::string panel = ReadFile(SourceFolder() / "content/sample/bundles/ui/table/TablePanel.template");
    const std::string label = "\"Text\": \"Throw\"";
    // When the sample no longer has this label, `find` gives `npos` and `replace` throws, so the
    // test cannot go on with an unchanged panel.
    panel.replace(panel.find(label), label.size(), "\"Text\": \"Roll\"");
    return panel;
}

TEST(SampleUpdate, APlayerOfVersionOneInstallsTheToolsUpdateRestartsAndPlaysVersionTwo) {
    const ScratchFolder scratch;
    const NginxServer nginx;
    const fs::path content = SourceFolder() / "content";
    // The server's address is known only now that nginx runs. Both packages get this folder, so
    // version 2 asks the same server after the restart and can report that it is up to date.
    WriteFiles(scratch / "settings", {{"bundles/luascript/UpdateSettings.lua",
                                       "return { address = [[" + nginx.HttpUrl("") + "]] }"}});
    WriteFiles(scratch / "changed", {{"bundles/ui/table/TablePanel.template", RenamedThrowButton()},
                                     {"bundles/luascript/Throws.lua",
                                      "print('The throws of version 2')\n" +
                                          ReadFile(content / "sample/bundles/luascript/Throws.lua")}});
    Pack::WritePackage(
        {{content / "base", content / "sample", scratch / "settings"}, scratch / "one", 1'000'000});
    Pack::WritePackage({{content / "base", content / "sample", scratch / "changed", scratch / "settings"},
                        scratch / "two",
                        1'000'001});
    Pack::WriteUpdateFiles(
        {scratch / "one", scratch / "two", nginx.Root(), content / "sample/signing/UpdateKey.private.pem"});

    const std::string shot = (scratch / "last.png").string();
    const CommandResult run = RunCommand(Player() + " --headless --size 180x320 --frames 400 --package " +
                                         (scratch / "one").string() + " --data " +
                                         (scratch / "data").string() + " --screenshot " + shot + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The first restart message splits the output: the new script's line has to come after it and
    // must not appear before it.
    const std::size_t restart = run.output.find("[Update] version 1.0.0.1 is installed; restarting");
    ASSERT_NE(restart, std::string::npos) << run.output;
    const std::string after = run.output.substr(restart);
    EXPECT_THAT(after, HasSubstr("[Update] up to date at 1.0.0.1"));
    EXPECT_THAT(after, HasSubstr("The throws of version 2"));
    EXPECT_EQ(run.output.substr(0, restart).find("The throws of version 2"), std::string::npos);
    EXPECT_TRUE(fs::exists(shot));
}

} // namespace
} // namespace Testing
