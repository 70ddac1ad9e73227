/*
 * Turns the command line into Flags, opens the window, loads the Boot scene and runs frames until
 * the frame limit, a quit request or the window's closing ends the loop. Bad flags travel as
 * FlagError and --help as HelpRequest up to main, which prints the text and picks the exit code.
 * Gesture points need the window's real size, so Play checks them after opening it and not during
 * parsing. Within a turn of the loop, due gestures start first, then the frame runs, is captured
 * if it is the last, and is presented. A requested restart waits until Play has returned.
 */
#include "host/application.h"
#include "host/screen.h"
#include "host/window.h"
#include "input/finger.h"
#include "render/graphics.h"
#include "scene/frame_loop.h"
#include "scene/scene_manager.h"
#include "scene/time.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Engine;

// Replaces Application::TargetFrameRate() when that is zero or negative, which also keeps Pacer
// from dividing by zero.
constexpr int DefaultFrameRate = 60;

/// A tap or a drag that the command line asks for, in screenshot pixels: from the top left of the window.
struct Gesture {
    float fromX = 0;
    float fromY = 0;
    // Set together with toY for a drag and empty for a tap; the code tests toX alone to tell the
    // two apart.
    std::optional<float> toX;
    std::optional<float> toY;
    // Counted from 1, the first turn of the loop in Play.
    long frame = 0;
    // Length of a drag, from 1 to Finger::MaxDragFrames; stays 0 for a tap.
    int frames = 0;
};

constexpr int DefaultDragFrames = 10;

struct Flags {
    std::filesystem::path package;
    std::filesystem::path data;
    // Empty without --size and handed to Window::Open like that; ParseSize sets both sides or
    // neither.
    std::optional<int> width;
    std::optional<int> height;
    bool headless = false;
    // Seconds per frame, above 0 and at most 1 if given; 0 means that Pacer keeps the pace by the
    // clock.
    float step = 0;
    std::optional<long> frames;
    // Empty means that no image is saved.
    std::string screenshot;
    std::vector<Gesture> gestures;
};

// Not derived from std::exception, so main needs a handler of its own for it.
struct FlagError {
    std::string message;
};

/// Asked for with --help: the player explains its flags and plays nothing.
struct HelpRequest {};

// Reads the whole text as one number or throws FlagError. from_chars skips no blanks and takes no
// leading plus, so "+5" and " 5" fail, as do an empty text and a value outside Number's range.
// Leftovers fail through the end pointer: in "12px" it stops at the p.
template <class Number>
Number ParseNumber(std::string_view flag, std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw FlagError{std::string(flag) + " takes a number, not \"" + std::string(text) + "\"."};
    }
    return number;
}

// "720x1280" has its cross at index 3, which gives 720 and 1280. Without a cross the first substr
// keeps the whole text and the height is parsed from an empty one, which throws. The flags change
// only after both sides have passed.
void ParseSize(std::string_view text, Flags& flags) {
    const std::size_t cross = text.find('x');
    const auto width = ParseNumber<int>("--size", text.substr(0, cross));
    const auto height =
        ParseNumber<int>("--size", cross == std::string_view::npos ? "" : text.substr(cross + 1));
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        throw FlagError{"--size takes WIDTHxHEIGHT in pixels, not \"" + std::string(text) + "\"."};
    }
    flags.width = width;
    flags.height = height;
}

/// "X,Y" in pixels.
std::pair<float, float> ParsePoint(std::string_view flag, std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        throw FlagError{std::string(flag) + " takes points as X,Y in pixels, not \"" + std::string(text) +
                        "\"."};
    }
    // Splits at the first comma, so a second one lands in Y's text and is refused there: "1,2,3"
    // fails on "2,3".
    return {ParseNumber<float>(flag, text.substr(0, comma)),
            ParseNumber<float>(flag, text.substr(comma + 1))};
}

/// "X,Y@FRAME" for a tap, "X1,Y1:X2,Y2@FRAME[+FRAMES]" for a drag.
Gesture ParseGesture(std::string_view flag, std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos) {
        throw FlagError{std::string(flag) + " needs @FRAME after its points, as in \"" + std::string(text) +
                        "@60\"."};
    }
    // For "10,20:110,20@60+5" the points are "10,20:110,20" and the rest is "60+5".
    const std::string_view points = text.substr(0, at);
    std::string_view when = text.substr(at + 1);
    Gesture gesture;
    const bool isDrag = flag == "--drag";
    if (isDrag) {
        const std::size_t colon = points.find(':');
        if (colon == std::string_view::npos) {
            throw FlagError{"--drag takes X1,Y1:X2,Y2@FRAME[+FRAMES], not \"" + std::string(text) + "\"."};
        }
        std::tie(gesture.fromX, gesture.fromY) = ParsePoint(flag, points.substr(0, colon));
        const auto [toX, toY] = ParsePoint(flag, points.substr(colon + 1));
        gesture.toX = toX;
        gesture.toY = toY;
        // The length is cut off before the frame is parsed, because ParseNumber refuses the plus:
        // "60+5" gives 5 frames and leaves "60". Without a plus, substr(0, npos) keeps the text as
        // it is.
        const std::size_t plus = when.find('+');
        gesture.frames = plus == std::string_view::npos ? DefaultDragFrames
                                                        : ParseNumber<int>(flag, when.substr(plus + 1));
        when = when.substr(0, plus);
        if (gesture.frames < 1 || gesture.frames > Finger::MaxDragFrames) {
            throw FlagError{"--drag takes 1 to " + std::to_string(Finger::MaxDragFrames) +
                            " frames after +."};
        }
    } else {
        std::tie(gesture.fromX, gesture.fromY) = ParsePoint(flag, points);
    }
    gesture.frame = ParseNumber<long>(flag, when);
    // Play counts frames from 1, so a gesture at frame 0 would never start.
    if (gesture.frame < 1) {
        throw FlagError{std::string(flag) + " takes a frame of at least 1 after @."};
    }
    return gesture;
}

/// Points are checked once the window has its size.
void CheckInWindow(const Gesture& gesture) {
    // The far edges are excluded: in a window 720 wide, x may be 719 but not 720. NaN, which
    // from_chars can read, fails the comparisons and is refused too.
    const auto inside = [](float x, float y) {
        return x >= 0 && y >= 0 && x < static_cast<float>(Screen::Width()) &&
               y < static_cast<float>(Screen::Height());
    };
    if (!inside(gesture.fromX, gesture.fromY) || (gesture.toX && !inside(*gesture.toX, *gesture.toY))) {
        throw FlagError{"A point of --tap or --drag lies outside the " + std::to_string(Screen::Width()) +
                        "x" + std::to_string(Screen::Height()) + " window."};
    }
}

/// Pixel rows count down from the top in a screenshot and up from the bottom on the screen; a point is the
/// middle of its pixel.
void Perform(const Gesture& gesture) {
    // In a window 1280 high, row 0 becomes 1279.5 and row 1279 becomes 0.5.
    const auto screenY = [](float y) { return static_cast<float>(Screen::Height()) - y - 0.5f; };
    if (!gesture.toX) {
        Finger::Tap(gesture.fromX + 0.5f, screenY(gesture.fromY));
        return;
    }
    Finger::Drag(gesture.fromX + 0.5f, screenY(gesture.fromY), *gesture.toX + 0.5f, screenY(*gesture.toY),
                 gesture.frames);
}

// XDG_DATA_HOME counts only if it is set and not empty. Otherwise the folder lies under HOME, or
// under the current folder if HOME is unset.
std::filesystem::path DefaultData() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) {
        return std::filesystem::path(xdg) / "pelindra";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/pelindra";
}

/// The package folder beside the folder of the programs, which ./run packs.
std::filesystem::path DefaultPackage() {
    // An executable at /a/bin/player gives /a/package. Parse calls this before it reads a flag, so
    // a failing read_symlink ends in main's handler even when --package is given.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "package";
}

// Width of the flag's column, without the two spaces of indent in front of it.
constexpr int FlagColumn = 24;
constexpr std::size_t HelpWidth = 100;

/// Ends the line at the last space that keeps it within the help's width, and goes on under the flag's
/// sentence. The cursor stands at the sentence's column.
void PrintWrapped(std::string_view text) {
    const std::size_t room = HelpWidth - FlagColumn - 2;
    while (text.size() > room) {
        // The room is 100 - 24 - 2 = 74 characters. The search starts at index 74, one past the
        // last column, because the space found there is not printed.
        const std::size_t space = text.rfind(' ', room);
        // With no space in reach, the rest goes out whole and wider than the help.
        if (space == std::string_view::npos) {
            break;
        }
        std::cout << text.substr(0, space) << '\n' << std::string(FlagColumn + 2, ' ');
        text.remove_prefix(space + 1);
    }
    std::cout << text << '\n';
}

void PrintHelp() {
    struct Line {
        std::string_view flag;
        std::string sentence;
        // Empty for a flag without a default, which then gets no such line.
        std::string byDefault;
    };
    const Line lines[] = {
        {"--package DIR", "The package to play.",
         DefaultPackage().string() + ", the folder that ./run packs"},
        {"--data DIR", "The persistent data folder: settings, downloads and logs.", DefaultData().string()},
        {"--size WxH", "The window's size in pixels.",
         "a 9:16 portrait window of 90% of the desktop's height; 388x691 with --headless"},
        {"--headless", "Draws off screen, with no window and no display.", {}},
        {"--step SECONDS",
         "Makes every frame exactly SECONDS long (above 0, at most 1) on the game's clocks, without "
         "sleeping, and lets a frame wait for pending local file reads, so that a run repeats exactly.",
         "frames take the time that they take, paced to the game's frame rate (60 unless it sets one)"},
        {"--frames N", "Quits with code 0 after N frames.",
         "plays until the game quits or the window closes"},
        {"--screenshot FILE.png", "Saves the last frame as a PNG image.", {}},
        {"--tap X,Y@FRAME",
         "Taps the point, in pixels from the top left of the window as in a screenshot: the finger lands "
         "there in "
         "frame FRAME, presses in the next and lifts in the one after. Repeatable; gestures run one after "
         "another.",
         {}},
        {"--drag X1,Y1:X2,Y2@FRAME[+FRAMES]",
         "Presses at the first point in the frame after FRAME, moves to the second over FRAMES frames and "
         "lifts. "
         "Repeatable.",
         "FRAMES is " + std::to_string(DefaultDragFrames)},
        {"--help", "Prints this and quits.", {}},
    };
    std::cout << "usage: pelindra [--package DIR] [--data DIR] [--size WxH] [--headless]\n"
                 "                [--step SECONDS] [--frames N] [--screenshot FILE.png]\n"
                 "                [--tap X,Y@FRAME]... [--drag X1,Y1:X2,Y2@FRAME[+FRAMES]]...\n\n"
                 "Plays a package of the game. The engine console and Lua's print go to the terminal.\n\n";
    for (const Line& line : lines) {
        std::cout << "  " << std::left << std::setw(FlagColumn) << line.flag;
        // setw pads but never cuts, so a flag as long as the column, like that of --drag, would
        // run into its sentence; the sentence starts on the next line instead.
        if (line.flag.size() >= FlagColumn) {
            std::cout << '\n' << std::string(FlagColumn + 2, ' ');
        }
        PrintWrapped(line.sentence);
        if (!line.byDefault.empty()) {
            std::cout << std::string(FlagColumn + 2, ' ');
            PrintWrapped("Default: " + line.byDefault + ".");
        }
    }
}

// Goes from left to right: a repeated flag replaces its earlier value, while gestures add up in
// the order given. --help wins over a mistake behind it, but not over one in front of it.
Flags Parse(int count, char** arguments) {
    Flags flags{.package = DefaultPackage(), .data = DefaultData()};
    for (int i = 1; i < count; ++i) {
        const std::string_view flag = arguments[i];
        // Moves i onto the value, so that the loop does not read it as a flag. The next argument
        // is taken as it comes, even with leading dashes: "--data --headless" names a folder.
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= count) {
                throw FlagError{std::string(flag) + " needs a value."};
            }
            return arguments[++i];
        };
        if (flag == "--help") {
            throw HelpRequest{};
        } else if (flag == "--headless") {
            flags.headless = true;
        } else if (flag == "--package") {
            flags.package = value();
        } else if (flag == "--data") {
            flags.data = value();
        } else if (flag == "--size") {
            ParseSize(value(), flags);
        } else if (flag == "--step") {
            flags.step = ParseNumber<float>(flag, value());
            // The negated range also refuses NaN, which fails both comparisons.
            if (!(flags.step > 0 && flags.step <= 1)) {
                throw FlagError{"--step takes seconds above 0, at most 1."};
            }
        } else if (flag == "--frames") {
            flags.frames = ParseNumber<long>(flag, value());
            if (*flags.frames < 1) {
                throw FlagError{"--frames takes a count of at least 1."};
            }
        } else if (flag == "--screenshot") {
            flags.screenshot = value();
        } else if (flag == "--tap" || flag == "--drag") {
            flags.gestures.push_back(ParseGesture(flag, value()));
        } else {
            throw FlagError{"Unknown flag " + std::string(flag) +
                            "; the flags are --package --data --size --headless --step --frames --screenshot "
                            "--tap --drag "
                            "--help."};
        }
    }
    // Checked after the loop, when no --package can change the folder any more. --help has left by
    // then and needs no package.
    if (!std::filesystem::is_directory(flags.package)) {
        throw FlagError{"There is no package at " + flags.package.string() + "; give one with --package."};
    }
    return flags;
}

/// Keeps the pace of the target frame rate, unless every frame has a fixed length.
class Pacer {
public:
    explicit Pacer(bool isFixed) : _isFixed(isFixed) {}

    void Wait() {
        if (_isFixed) {
            return;
        }
        // Asked at each wait, so a rate that changes during play counts from the next wait on.
        const int rate =
            Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : DefaultFrameRate;
        // At 60 frames a second this adds 16,666,666 ns. Counting from the last deadline and not
        // from the present keeps a frame's own work and late wake-ups from stretching the pace.
        _deadline += std::chrono::nanoseconds(1'000'000'000 / rate);
        const auto now = std::chrono::steady_clock::now();
        // After a slow frame the deadline moves up to the present: this sleep returns at once, and
        // the following frames do not rush to make up the loss.
        if (_deadline < now) {
            _deadline = now;
        }
        std::this_thread::sleep_until(_deadline);
    }

private:
    bool _isFixed;
    std::chrono::steady_clock::time_point _deadline = std::chrono::steady_clock::now();
};

int Play(const Flags& flags) {
    Window::Open({.width = flags.width, .height = flags.height, .headless = flags.headless});
    try {
        for (const Gesture& gesture : flags.gestures) {
            CheckInWindow(gesture);
        }
    } catch (const FlagError&) {
        // main only prints the error, so the window is closed here before the error travels on.
        Window::Close();
        throw;
    }
    if (flags.step > 0) {
        Time::SetFrameStep(flags.step);
    }
    Application::SetFolders(flags.package, flags.data);
    if (!SceneManager::LoadScene("Boot")) {
        std::cerr << "The package at " << flags.package.string() << " has no Boot scene.\n";
        return 1;
    }
    Pacer pacer(flags.step > 0);
    for (long frame = 1;; ++frame) {
        // The frame below still runs after this request; the loop then ends through isLast, just
        // as when the game itself quits.
        if (!Window::PumpEvents()) {
            Application::Quit(0);
        }
        // Started before RunFrame, so that a gesture begins in the very frame it names. Gestures
        // that share a frame start in command-line order.
        for (const Gesture& gesture : flags.gestures) {
            if (gesture.frame == frame) {
                Perform(gesture);
            }
        }
        FrameLoop::RunFrame();
        // The exit code is an optional, so a request to quit with 0 counts as well. With --frames
        // 3, frames 1 to 3 run and the third is the last.
        const bool isLast = (flags.frames && frame >= *flags.frames) || Application::RequestedExitCode();
        if (isLast && !flags.screenshot.empty()) {
            ScreenCapture::CaptureScreenshot(flags.screenshot);
        }
        Graphics::PresentFrame();
        if (isLast) {
            break;
        }
        pacer.Wait();
    }
    FrameLoop::Shutdown();
    Window::Close();
    // Reaching the frame limit without a quit request gives 0.
    return Application::RequestedExitCode().value_or(0);
}

/// The same program with the same arguments, in the same process, as a phone restarts an app.
int Restart(char** arguments) {
    // A successful execv replaces the process without flushing its C++ streams, so output still
    // buffered would be lost.
    std::cout.flush();
    std::cerr.flush();
    execv("/proc/self/exe", arguments);
    // Reached only when execv fails, as it does not return otherwise.
    std::cerr << "The player could not restart itself: " << std::strerror(errno) << '\n';
    return 1;
}

} // namespace

int main(int count, char** arguments) {
    try {
        const int exitCode = Play(Parse(count, arguments));
        return Application::IsRestartRequested() ? Restart(arguments) : exitCode;
    } catch (const HelpRequest&) {
        PrintHelp();
        return 0;
    } catch (const FlagError& error) {
        std::cerr << error.message << '\n';
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
    }
    return 1;
}
