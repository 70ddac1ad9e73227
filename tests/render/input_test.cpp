/*
 * Feeds keys, mouse moves, text and window events in by hand and checks what the game would read
 * after each frame. Fed input is looked at after RunFrames has run, so the order of feeding,
 * running and reading is what each test is about. System events take a longer way: they are queued
 * in SDL and handled by Window::PumpEvents.
 */
#include "canvas/button.h"
#include "canvas/graphic_raycaster.h"
#include "host/application.h"
#include "host/window.h"
#include "input/event_system.h"
#include "input/input.h"
#include "render/drawing_fixture.h"

#include <SDL2/SDL.h>

namespace Testing {
namespace {

using namespace Engine;
using InputTest = DrawingTest;

TEST_F(InputTest, KeysAreDownForOneFrameAndAQuickClickSpansTwo) {
    Input::FeedKey(KeyCode::Escape, true);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // Nothing new is fed, so the key stays held but no longer counts as just pressed.
    RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::FeedKey(KeyCode::Escape, false);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    Input::FeedMouseMove({10, 20});
    // Both halves of the click arrive before one frame. The release is held back to the next, so
    // code that polls once per frame sees Began, then Ended, then no touch.
    Input::FeedMouseButton(0, true);
    Input::FeedMouseButton(0, false);
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), RangeError);
}

TEST_F(InputTest, TheMouseIsATouchThatMovesAndLosingFocusLetsGoOfEverything) {
    Input::FeedMouseMove({10, 10});
    Input::FeedMouseButton(0, true);
    RunFrames(1);
    Input::FeedMouseMove({15, 10});
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    // The button is still held and no move was fed, so the touch stays but rests.
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // Text fed before the reset still arrives, while the held mouse button is reported as
    // released. The text then lasts for one frame.
    Input::FeedText("hé");
    Input::ResetInputAxes();
    RunFrames(1);
    EXPECT_EQ(Input::InputString(), "hé");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    RunFrames(1);
    EXPECT_EQ(Input::InputString(), "");
}

/// Hands the window an event as the system would.
void Report(Uint32 type, Uint8 windowEvent = 0) {
    // Zeroed first, so that fields not set here have a known value.
    SDL_Event event{};
    event.type = type;
    event.window.event = windowEvent;
    // SDL copies the event into its queue, so the local one may go out of scope.
    SDL_PushEvent(&event);
}

TEST_F(InputTest, TheWindowReportsFocusPauseAndQuitting) {
    std::vector<bool> focus;
    Application::FocusChanged += [&](bool hasFocus) { focus.push_back(hasFocus); };
    // Held down before focus is lost, to show that losing it releases the key.
    Input::FeedKey(KeyCode::F1, true);
    RunFrames(1);
    Report(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    Report(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(Window::PumpEvents());
    RunFrames(1);
    EXPECT_FALSE(Application::IsFocused());
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_FALSE(Input::GetKey(KeyCode::F1));

    Report(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    Report(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    // Queued last, yet the two events before it are still handled by the same pump, which returns
    // false because of the quit.
    Report(SDL_QUIT);
    EXPECT_FALSE(Window::PumpEvents());
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::IsPaused());
    // Minimizing and restoring change the paused state and add no focus notifications.
    EXPECT_EQ(focus, std::vector<bool>({false, true}));
}

TEST_F(InputTest, ReturnSubmitsTheSelectedButton) {
    New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
    const Ref<Canvas> canvas = MakeOverlay();
    canvas->sceneObject().AddComponent<GraphicRaycaster>();
    const Ref<Button> button = MakeImage(canvas->transform(), {0, 0}, {50, 50}, Color::White())
                                   ->sceneObject()
                                   .AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    // Selection is what routes the key: no pointer touches the button in this test.
    button->Select();
    EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject().Get(), &button->sceneObject());
    Input::FeedKey(KeyCode::Return, true);
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Testing
