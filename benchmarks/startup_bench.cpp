#include "measure.h"
#include "support/folders.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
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

/// Runs the program to its end with its output in a file, and answers its time and its peak memory.
Run Launch(std::vector<std::string> command) {
    const Testing::ScratchFolder scratch;
    const std::string log = (scratch / "output.txt").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> arguments;
    for (std::string& argument : command) {
        arguments.push_back(argument.data());
    }
    arguments.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failure = posix_spawn(&child, arguments[0], &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failure != 0) {
        throw std::runtime_error("cannot start " + command[0]);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ifstream file(log);
    std::string output(std::istreambuf_iterator<char>(file), {});
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(command[0] + " failed:\n" + output);
    }
    return {seconds, static_cast<double>(usage.ru_maxrss) / 1024, std::move(output)};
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

/// From the launch of the player to its first frame on screen, against the plain program. Both have run once
/// before, so the driver's shader cache is warm for both.
Comparison MeasureStart() {
    const Testing::ScratchFolder data;
    const std::vector<std::string> player = Player(data, {"--frames", "1"});
    Launch(player);
    Launch(FirstFrame());
    Comparison best = {INFINITY, INFINITY, "ms"};
    for (int round = 0; round < 7; ++round) {
        best.ours = std::min(best.ours, Launch(player).seconds * 1000);
        best.baseline = std::min(best.baseline, Launch(FirstFrame()).seconds * 1000);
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
