/*
 * Runs the built player as a separate process and judges it from outside, by its exit code, its
 * output and the picture it saves. Every command starts from the same prefix, to which a test
 * appends its flags.
 */
#include "render/texture_2d.h"
#include "support/engine_test.h"

#include <sstream>

namespace Testing {
namespace {

using namespace Engine;
using testing::HasSubstr;
using PlayerTest = EngineTest;

/// The player with no display. A sanitized player would count the GL driver's own allocations as leaks of
/// its own; the drawing tests check leaks in process, with those left out.
std::string Player() {
    // Unsetting both display variables makes the runs behave alike on a desktop and on a machine
    // without a screen.
    return "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 " +
           (BuildFolder() / "bin" / "pelindra").string();
}

TEST_F(PlayerTest, DrawsOffScreenForAFixedNumberOfFramesAndSavesTheLast) {
    const std::string shot = (scratch / "last.png").string();
    const CommandResult run =
        RunCommand(Player() + " --headless --size 90x160 " + "--step 0.02 --frames 3 --data " +
                   (scratch / "data").string() + " --screenshot " + shot);
    // Stops here on failure, since there may be no picture to read, and shows what the player
    // printed.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string file = ReadFile(shot);
    auto texture = New<Texture2D>();
    ASSERT_TRUE(texture->LoadImage(Bytes(file.begin(), file.end())));
    EXPECT_EQ(texture->Width(), 90);
    EXPECT_EQ(texture->Height(), 160);
}

TEST_F(PlayerTest, AWrongFlagOrNoDisplayGetsOneLineAndFails) {
    struct Case {
        std::string flags;
        std::string says;
    };
    // Each message has to name the flag or path at fault. The last case is a valid flag without a
    // display, where the message has to point to --headless.
    const Case cases[] = {
        {"--bogus", "--bogus"},        {"--size 10", "--size"},
        {"--frames none", "--frames"}, {"--package /nowhere/at/all", "/nowhere/at/all"},
        {"--frames 1", "--headless"},
    };
    for (const Case& c : cases) {
        const CommandResult run = RunCommand(Player() + " " + c.flags);
        EXPECT_NE(run.exitCode, 0) << c.flags;
        EXPECT_THAT(run.output, HasSubstr(c.says)) << c.flags;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

TEST_F(PlayerTest, HelpExplainsEveryFlagWithItsDefaultsAndExitsZero) {
    // A wrong flag is used to obtain the player's own list of flags, which the help is then
    // compared with.
    const CommandResult wrong = RunCommand(Player() + " --bogus");
    const std::string list = "the flags are ";
    const std::size_t start = wrong.output.find(list);
    ASSERT_NE(start, std::string::npos) << wrong.output;
    std::istringstream flags(wrong.output.substr(start + list.size()));

    // Help is printed with success even though the package path given before it does not exist.
    const CommandResult help = RunCommand(Player() + " --package /nowhere/at/all --help");
    ASSERT_EQ(help.exitCode, 0) << help.output;
    int explained = 0;
    for (std::string flag; flags >> flag; ++explained) {
        // The last flag in the list is followed by the full stop of the sentence.
        if (flag.ends_with('.')) {
            flag.pop_back();
        }
        // The line break and indent make sure that the flag has an entry of its own and is not
        // just mentioned in another one.
        EXPECT_THAT(help.output, HasSubstr("\n  " + flag + " ")) << flag;
    }
    // Has to be updated when the player gains or loses a flag. It also fails if the loop found no
    // flags at all.
    EXPECT_EQ(explained, 10);
    EXPECT_THAT(help.output, HasSubstr("Default: " + (BuildFolder() / "package").string() + ", the folder"));
    EXPECT_THAT(help.output, HasSubstr("repeats exactly"));
}

} // namespace
} // namespace Testing
