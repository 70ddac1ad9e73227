#include "measure.h"
#include "support/folders.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace Bench {
namespace {

const std::string Size = "720x1280";
/// At this step the splash has gone and the table has been shown well before the last frame.
const std::string TableStep = "0.02";
const std::string TableFrames = "400";
/// What the dice log once they have rolled in on the table, after the splash.
const std::string TableShown = "PlayBack Frame:";

struct Run {
    double seconds;
    /// The highest resident memory of the process.
    double megabytes;
    std::string output;
};

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

/// The pipe on which a program with the frame probe preloaded tells that its first frame is done.
class FrameProbe {
public:
    FrameProbe() {
        if (pipe2(_ends, O_CLOEXEC) != 0) {
            throw std::runtime_error("cannot make the frame probe's pipe");
        }
    }
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;
    ~FrameProbe() {
        for (const int end : _ends) {
            if (end >= 0) {
                close(end);
            }
        }
    }

    /// The program's end of the pipe, at the descriptor that its environment names.
    void HandTo(posix_spawn_file_actions_t& files) const {
        posix_spawn_file_actions_adddup2(&files, _ends[1], Descriptor);
    }

    /// The environment of this process, with the probe preloaded.
    static std::vector<std::string> Environment() {
        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string_view text = *variable;
            if (!text.starts_with("LD_PRELOAD=") && !text.starts_with("PELINDRA_FRAME_PROBE_FD=")) {
                variables.emplace_back(text);
            }
        }
        variables.push_back("LD_PRELOAD=" +
                            (Testing::BuildFolder() / "bin/libpelindra_frame_probe.so").string());
        variables.push_back("PELINDRA_FRAME_PROBE_FD=" + std::to_string(Descriptor));
        return variables;
    }

    /// Once the program runs: waits for its first frame. False when it ended without one.
    bool WaitForFrame() {
        close(std::exchange(_ends[1], -1));
        char mark = 0;
        return read(_ends[0], &mark, 1) == 1;
    }

private:
    static constexpr int Descriptor = 3;
    int _ends[2] = {-1, -1};
};

/// Runs the program to its end with its output in a file, and answers its peak memory and its time: to its
/// end, or, with a probe, to the end of its first frame.
Run Launch(std::vector<std::string> command, FrameProbe* probe = nullptr) {
    const Testing::ScratchFolder scratch;
    const std::string log = (scratch / "output.txt").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> variables;
    if (probe) {
        probe->HandTo(files);
        variables = FrameProbe::Environment();
    }
    std::vector<char*> arguments = Pointers(command);
    std::vector<char*> environment = Pointers(variables);

    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t child = 0;
    const int failure = posix_spawn(&child, arguments[0], &files, nullptr, arguments.data(),
                                    probe ? environment.data() : environ);
    posix_spawn_file_actions_destroy(&files);
    if (failure != 0) {
        throw std::runtime_error("cannot start " + command[0]);
    }
    const bool hasDrawn = !probe || probe->WaitForFrame();
    double seconds = elapsed();
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!probe) {
        seconds = elapsed();
    }
    std::ifstream file(log);
    std::string output(std::istreambuf_iterator<char>(file), {});
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(command[0] + " failed:\n" + output);
    }
    if (!hasDrawn) {
        throw std::runtime_error(command[0] + " ended without drawing a frame:\n" + output);
    }
    return {seconds, static_cast<double>(usage.ru_maxrss) / 1024, std::move(output)};
}

/// The time from the program's launch to the end of its first frame.
double TimeToFirstFrame(std::vector<std::string> command) {
    FrameProbe probe;
    return Launch(std::move(command), &probe).seconds;
}

std::vector<std::string> Player(const Testing::ScratchFolder& data, std::vector<std::string> flags) {
    std::vector<std::string> command = {(Testing::BuildFolder() / "bin/pelindra").string(),
                                        "--headless",
                                        "--size",
                                        Size,
                                        "--package",
                                        (Testing::BuildFolder() / "package").string(),
                                        "--data",
                                        data.Path().string()};
    command.insert(command.end(), flags.begin(), flags.end());
    return command;
}

std::vector<std::string> FirstFrame() {
    const std::size_t cross = Size.find('x');
    return {(Testing::BuildFolder() / "bin/pelindra_first_frame").string(), Size.substr(0, cross),
            Size.substr(cross + 1)};
}

/// From the launch of the player to the end of its first frame, against the plain program. Both have run once
/// before, so the driver's shader cache is warm for both.
Comparison MeasureStart() {
    const Testing::ScratchFolder data;
    const std::vector<std::string> player = Player(data, {"--frames", "1"});
    Launch(player);
    Launch(FirstFrame());
    Comparison best = {INFINITY, INFINITY, "ms"};
    for (int round = 0; round < 7; ++round) {
        best.ours = std::min(best.ours, TimeToFirstFrame(player) * 1000);
        best.baseline = std::min(best.baseline, TimeToFirstFrame(FirstFrame()) * 1000);
    }
    return best;
}

/// The player's peak resident memory once the table is on screen, against the plain program's.
Comparison MeasureMemory() {
    const Testing::ScratchFolder data;
    const Run table = Launch(Player(data, {"--step", TableStep, "--frames", TableFrames}));
    if (table.output.find(TableShown) == std::string::npos) {
        throw std::runtime_error("the table never showed:\n" + table.output);
    }
    return {table.megabytes, Launch(FirstFrame()).megabytes, "MB"};
}

const bool registered = Register("start", MeasureStart) && Register("memory", MeasureMemory);

} // namespace
} // namespace Bench
