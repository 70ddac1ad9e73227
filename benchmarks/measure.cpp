/*
 * Keeps the measures that are registered before main, runs each picked one in a forked child and
 * prints a line of results for it. In the child, Report sets up the engine and calls the measure,
 * which can time its work with Compare. The child's exit status is all that comes back to main,
 * which exits with 1 if a measure failed and 2 if no name matched.
 */
#include "measure.h"

#include "host/application.h"
#include "runtime/lifetime.h"
#include "scene/frame_loop.h"
#include "scene/time.h"
#include "support/folders.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

namespace Bench {
namespace {

using Measures = std::map<std::string, std::function<Comparison()>>;
using Clock = std::chrono::steady_clock;

double NanosecondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

void Report(const std::string& name, const std::function<Comparison()>& measure) {
    // What the system logs while it is measured must not mix with the results.
    std::FILE* results = fdopen(dup(STDOUT_FILENO), "w");
    // The duplicate above must be made first: it still leads to the original output once stdout
    // itself goes to /dev/null.
    std::ignore = std::freopen("/dev/null", "w", stdout);

    const Testing::ScratchFolder data;
    Engine::Application::SetFolders(Testing::BuildFolder() / "package", data.Path());
    Engine::Time::SetFrameStep(1.0f / 30);
    const auto [ours, baseline, unit, references] = measure();
    // With 12 ns for ours and 8 ns for the baseline this prints "12.0ns 8.0ns 1.50", so a ratio
    // above one means that ours is slower.
    fmt::print(results, "{} {:.1f}{} {:.1f}{} {:.2f}", name, ours, unit, baseline, unit, ours / baseline);
    for (const auto& [reference, value] : references) {
        fmt::print(results, " {} {:.1f}{} {:.2f}", reference, value, unit, ours / value);
    }
    fmt::print(results, "\n");
    std::fclose(results);
    Engine::FrameLoop::Shutdown();
}

bool ReportInOwnProcess(const std::string& name, const std::function<Comparison()>& measure) {
    const pid_t child = fork();
    if (child == 0) {
        Report(name, measure);
        // std::exit destroys no locals of this function, so the scratch folder belongs to Report,
        // which has returned by now.
        std::exit(0);
    }
    int status = 0;
    // A child that ends by a signal or an uncaught exception leaves a status other than 0 and
    // counts as failed.
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

} // namespace

bool Register(std::string name, std::function<Comparison()> measure) {
    // A name that is already taken keeps its first measure, and the answer is false.
    return Engine::Immortal<Measures>().emplace(std::move(name), std::move(measure)).second;
}

Comparison Compare(int itemsPerRun, const std::function<void()>& ours, const std::function<void()>& baseline,
                   const std::vector<std::pair<std::string, std::function<void()>>>& references) {
    constexpr int LeastRounds = 5;
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    Comparison best = {INFINITY, INFINITY};
    for (const auto& [name, work] : references) {
        best.references.push_back({name, INFINITY});
    }
    // Runs at least five rounds, and more until a second has passed: rounds of 300 ms stop after
    // five, rounds of 100 ms after about ten. The least time is kept because interruptions only
    // add to a run.
    for (int round = 0; round < LeastRounds || Clock::now() < deadline; ++round) {
        best.ours = std::min(best.ours, NanosecondsOf(ours) / itemsPerRun);
        best.baseline = std::min(best.baseline, NanosecondsOf(baseline) / itemsPerRun);
        for (std::size_t i = 0; i < references.size(); ++i) {
            double& value = best.references[i].value;
            value = std::min(value, NanosecondsOf(references[i].second) / itemsPerRun);
        }
    }
    return best;
}

} // namespace Bench

int main(int count, char** arguments) {
    const auto& measures = Engine::Immortal<Bench::Measures>();
    // A name picks that measure, or the family of those named after it and a dash.
    const auto isPicked = [&](const std::string& name) {
        return count == 1 || name == arguments[1] || name.starts_with(std::string(arguments[1]) + "-");
    };
    if (std::ranges::none_of(measures, [&](const auto& measure) { return isPicked(measure.first); })) {
        fmt::print(stderr, "bench: there is no measure named {}\n", arguments[1]);
        return 2;
    }
    bool succeeded = true;
    for (const auto& [name, measure] : measures) {
        if (isPicked(name)) {
            // `&=` does not short-circuit, so the measures after a failed one still run.
            succeeded &= Bench::ReportInOwnProcess(name, measure);
        }
    }
    return succeeded ? 0 : 1;
}
