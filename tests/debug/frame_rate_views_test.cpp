/*
 * Exercises the debug overlay's frame rate panel, the FPS label, the object counter and the time
 * samples by running simulated frames and reading back their texts, counts and log output. The
 * panel tests choose a frame step and a target rate, run enough frames for a report and compare
 * the labels. The counter and sample tests work on static state, so their expected values follow
 * from the exact order of the calls.
 */
#include "canvas/text.h"
#include "core/log/diagnostic.h"
#include "debug/overlay_fixture.h"
#include "debug/views/fps_tips.h"
#include "debug/views/frame_rate_view.h"
#include "debug/views/object_counter.h"
#include "debug/views/time_sample.h"
#include "host/application.h"
#include "immediate/gui.h"
#include "scene/time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame::Extensions::GameDebug;

class FrameRateViewTest : public OverlayTest {
protected:
    FrameRateViewTest() {
        TapSwitch();
        view = overlay->frameRateView.Lock();
    }

    std::string Fps() const { return view->txt_fps.Lock()->GetText(); }
    std::string Over() const { return view->txt_over.Lock()->GetText(); }

    Ref<FrameRateView> view;
};

TEST_F(FrameRateViewTest, FramesWithinTheBudgetNeverChangeTheTexts) {
    Application::SetTargetFrameRate(30);
    RunFrames(60);
    EXPECT_EQ(std::tuple(Fps(), Over()), std::tuple("--", "--"));

    // A frame here lasts about 33 ms, twice the budget of a target of 60 per second, so it would
    // count as an overrun if time were running. With the scale at 0 it measures as zero.
    Time::SetTimeScale(0);
    Application::SetTargetFrameRate(60);
    RunFrames(60);
    Time::SetTimeScale(1);
    EXPECT_EQ(std::tuple(Fps(), Over()), std::tuple("--", "--")) << "a paused game's frames take no time";
}

TEST_F(FrameRateViewTest, AnOverBudgetFrameIsReportedCutToWholeMillisecondsAndKeptAfterTheReset) {
    // At 30 frames per second the budget is 33.3 ms, so the single 50 ms frame is 16.7 ms over.
    // Cut rather than rounded, that reads 16 in both figures.
    Application::SetTargetFrameRate(30);
    Time::SetFrameStep(0.05f);
    RunFrames(1);
    Time::SetFrameStep(FrameLength);
    RunFrames(12);
    EXPECT_EQ(Over(), "16/16(ms)");
    EXPECT_NE(Fps(), "--");
    RunFrames(250);
    const std::string reported = Fps();
    EXPECT_EQ(reported, "30.0") << "reports go on until the counters are reset";
    // These frames bring the run to 413 in all and carry it past the reset. Without a new overrun
    // nothing is written, so the last texts stay.
    RunFrames(150);
    EXPECT_EQ(std::tuple(Fps(), Over()), std::tuple(reported, "16/16(ms)")) << "no report without an overrun";
    EXPECT_LE(view->FrameCounter, FrameRateView::ResetFrames);

    Application::SetTargetFrameRate(60);
    RunFrames(12);
    Shot("frame-rate-report");
    EXPECT_EQ(Over(), "16/16(ms)") << "each frame a sixtieth over";
    // Tap runs a layout, a press and a release frame, and at this target any frame after the click
    // counts as an overrun again, hence a bound of 2 instead of an exact 0.
    Tap(*view->btn_reset.Lock());
    EXPECT_LE(view->FrameCounter, 2);
    EXPECT_LE(view->overFrameCounter, 2);
}

TEST_F(FrameRateViewTest, SumsThatScriptsSetBeyondAnyCountReadAsTheNearestLimit) {
    Application::SetTargetFrameRate(30);
    Time::SetFrameStep(0.05f);
    RunFrames(1);
    // The first figure comes from overTime, the second from maxOverTime. NaN has to read as 0 and
    // infinity as the largest signed 64-bit value; a bare conversion of either to an integer would
    // be undefined behaviour.
    view->overTime = std::nanf("");
    view->maxOverTime = std::numeric_limits<float>::infinity();
    RunFrames(12);
    EXPECT_EQ(Over(), "0/9223372036854775807(ms)");
}

TEST_F(FrameRateViewTest, WhileTheProfilerIsOffTheOverlayRunsNothing) {
    RunFrames(3);
    const int counted = view->FrameCounter;
    system->EnableProfiler(false);
    RunFrames(30);
    EXPECT_EQ(view->FrameCounter, counted);
    EXPECT_FALSE(overlay->IsActiveAndEnabled());
    system->EnableProfiler(true);
    RunFrames(1);
    EXPECT_EQ(view->FrameCounter, counted + 1) << "the panel goes on from its counts";
}

class CounterViewsTest : public EngineTest {};

TEST_F(CounterViewsTest, FpsTipsShowsTheRateAndTheCountOrThatTheGameIsPaused) {
    struct Probe : ScriptBehaviour {
        std::vector<GuiControl> shown;
        void OnImmediateGui() override { shown = Gui::Controls(); }
    };
    ZqFrame::ObjectCounter::RemoveInstance(TypeOf<Probe>());
    ZqFrame::ObjectCounter::AddInstance(TypeOf<Probe>());
    ZqFrame::ObjectCounter::AddInstance(TypeOf<Probe>());
    ZqFrame::ObjectCounter::RemoveInstance(TypeOf<Object>());
    EXPECT_EQ(ZqFrame::ObjectCounter::GetObjectCount(), 2);

    const Ref<ZqFrame::FpsTips> tips = Spawn<ZqFrame::FpsTips>();
    ASSERT_TRUE(RunUntil([&] { return !tips->label.empty(); }));
    EXPECT_TRUE(tips->label.starts_with("FPS:")) << tips->label;
    EXPECT_TRUE(tips->label.ends_with(" CT:2")) << tips->label;
    Time::SetTimeScale(0);
    const std::string before = tips->label;
    ASSERT_TRUE(RunUntil([&] { return tips->label != before; }));
    EXPECT_EQ(tips->label, "Pause CT:2");
    Time::SetTimeScale(1);

    // The addition made while inactive is dropped, so the total is still 2 here, and three
    // removals of a known type give 2 - 3 = -1.
    ZqFrame::ObjectCounter::SetActive(false);
    ZqFrame::ObjectCounter::AddInstance(TypeOf<Probe>());
    ZqFrame::ObjectCounter::SetActive(true);
    ZqFrame::ObjectCounter::RemoveInstance(TypeOf<Probe>());
    ZqFrame::ObjectCounter::RemoveInstance(TypeOf<Probe>());
    ZqFrame::ObjectCounter::RemoveInstance(TypeOf<Probe>());
    EXPECT_EQ(ZqFrame::ObjectCounter::GetObjectCount(), -1) << "counts may go below zero";
}

TEST_F(CounterViewsTest, TimeSamplesLogTheirTimeAgainFromTheSameStartOrTheMissingMatch) {
    // This Stop has no Start and logs the miss. The two later ones both log a time, because a Stop
    // leaves the start in place.
    ZqFrame::TimeSample::Stop("load");
    ZqFrame::TimeSample::Start("load");
    RunFrames(3);
    ZqFrame::TimeSample::Stop("load");
    ZqFrame::TimeSample::Stop("load");
    std::string written;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(ZqFrame::Diagnostic::LogFileName())) {
        if (entry.is_regular_file()) {
            written += ReadFile(entry.path());
        }
    }
    const auto count = [&](std::string_view part) {
        std::ptrdiff_t found = 0;
        for (std::size_t at = written.find(part); at != std::string::npos; at = written.find(part, at + 1)) {
            ++found;
        }
        return found;
    };
    EXPECT_EQ(count("<color=red>miss stop match: load</color>"), 1);
    EXPECT_EQ(count("<color=yellow>[load] consumed time: "), 2);
    ZqFrame::TimeSample::SimpleStart();
    EXPECT_GE(ZqFrame::TimeSample::SimpleStop(), 0);
}

} // namespace
} // namespace Testing
