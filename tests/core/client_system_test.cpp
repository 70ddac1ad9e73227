/*
 * Boots a client application inside the test process and checks what comes out of it: console
 * lines and exceptions handed to a callback and to the log file, focus and pause changes, the
 * pop-up stack before there is a stage, a restart asked for by another thread, and objects that
 * register themselves by name. The fixture packs the framework's content, spawns the application
 * and runs frames until the system is initialized, so a test body starts with a ready system. The
 * log checks read the file back from disk.
 */
#include "actions/driver/zq_action_behaviour.h"
#include "actions/scheduling/cc_scheduler.h"
#include "canvas/text.h"
#include "client/client_application.h"
#include "client/client_game_system.h"
#include "core/log/diagnostic.h"
#include "core/registered_commands.h"
#include "core/system/zq_application.h"
#include "core/system_package.h"
#include "runtime/console.h"
#include "support/engine_test.h"
#include "ui/binding/object_registor.h"
#include "ui/popups/dialog.h"
#include "ui/popups/pop_manager.h"

#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Pair = std::pair<std::string, std::string>;

class ClientSystemTest : public EngineTest {
protected:
    ClientSystemTest() {
        // The framework's own content brings the dialogs.
        Pack(SystemPackage(), {SourceFolder() / "content/base"});
        Spawn<ClientApplication>("System");
        system = ClientGameSystem::Instance();
        // Initialization takes frames, and nothing but the test drives them, so the constructor
        // runs them until the system is ready. This is an EXPECT because GoogleTest's ASSERT
        // macros return from the function and cannot be used in a constructor.
        EXPECT_TRUE(RunUntil([&] { return system->initialized(); }));
    }

    static std::string LogText() { return ReadFile(Diagnostic::CurrentFilePath()); }

    Ref<ClientGameSystem> system;
};

TEST_F(ClientSystemTest, TheEngineLogReachesTheScriptsAndExceptionsTheFrameworkLog) {
    std::vector<Pair> heard;
    system->SetExceptionCallbackLog(
        [&](const std::string& text, const std::string& detail) { heard.emplace_back(text, detail); });
    Console::Log("a plain line");
    Console::LogWarning("a warning line");
    Console::LogError("an error line");
    const auto exception = New<ExceptionInfo>("the table tipped over");
    Console::LogException(*exception);
    TakeErrors();
    // The count is asserted first because the lines below take the first three entries and index
    // the fourth, which would run past the end of a shorter list.
    ASSERT_EQ(heard.size(), 4);
    EXPECT_THAT(std::vector(heard.begin(), heard.begin() + 3),
                ElementsAre(Pair("a plain line", "LogTypeLog"), Pair("a warning line", "LogTypeWarning"),
                            Pair("an error line", "LogTypeError")));
    EXPECT_THAT(heard[3].first, HasSubstr("the table tipped over"));
    EXPECT_THAT(LogText(), HasSubstr("Ovane Exception condition="));
    // The warning did reach the callback above, so its absence here shows that the two outputs are
    // filtered differently.
    EXPECT_THAT(LogText(), Not(HasSubstr("a warning line")));
}

TEST_F(ClientSystemTest, FocusPauseAndSchedulerExceptionsAreLoggedAndPassedOn) {
    std::vector<bool> focus;
    std::vector<bool> pause;
    system->OnApplicationFocusCallback = [&](bool value) { focus.push_back(value); };
    system->OnApplicationPauseCallback = [&](bool value) { pause.push_back(value); };
    // The handlers are called directly in place of the host. One call both runs the callback and
    // writes a log line, where the flag appears as "False" or "True" with a capital.
    system->OnFocusChanged(false);
    system->OnPauseChanged(true);
    EXPECT_THAT(focus, ElementsAre(false));
    EXPECT_THAT(pause, ElementsAre(true));
    EXPECT_THAT(LogText(), HasSubstr("OnApplicationFocus:False"));
    EXPECT_THAT(LogText(), HasSubstr("OnApplicationPause:True"));

    // The exception goes straight to the scheduler's handler, so no timer has to run and fail.
    ZqAction::ZqActionBehaviour::GetSchedulerInstance()->OnUnhandledException(
        New<ExceptionInfo>("a bad timer"));
    EXPECT_THAT(LogText(),
                HasSubstr("Scheduler Exception condition=Engine.Error: a bad timer \n stackTrace="))
        << "the condition names the exception's type";
    TakeErrors();
}

TEST_F(ClientSystemTest, BeforeTheFirstStageOnlyASystemPopUpHasAStackToGoTo) {
    ASSERT_FALSE(system->GetStage());
    // With no stage, the system's own manager is the one stack available, and a request for a
    // stage's stack gives null, which callers have to expect.
    EXPECT_EQ(PopLayout::StackFor(true), system->PopManager());
    EXPECT_EQ(PopLayout::StackFor(false), nullptr) << "a stage's pop-up shown without a stage shows nothing";
}

TEST_F(ClientSystemTest, ARestartFromAWorkerAsksAndEndsTheGameWithItsCode) {
    std::vector<int> codes;
    // The handle is static and this lambda refers to a local list, so it has to be cleared before
    // the test ends or a later quit would write to a dead vector.
    ZqApplication::QuitHandle = [&](int code) { codes.push_back(code); };
    std::thread([&] { system->Restart(); }).join();
    Ref<Dialog> dialog;
    // The worker has already been joined, so the request is complete and the rest happens in these
    // frames. The condition stays false while the top layout is missing, is no dialog or is not
    // yet initialized.
    ASSERT_TRUE(RunUntil([&] {
        dialog = system->PopManager()->GetTopPopLayout().As<Dialog>();
        return dialog && dialog->IsInited();
    }));
    EXPECT_TRUE(dialog->mode);
    EXPECT_TRUE(dialog->IsSystemDialog());
    EXPECT_TRUE(codes.empty());
    const auto texts = dialog->templateObject->GetComponentsInChildren<Text>(true);
    EXPECT_TRUE(std::ranges::any_of(
        texts, [](const auto& text) { return text->GetText() == "Please restart the game"; }));
    // No quit code may have been recorded before this point: asking alone does not end the game.
    // Confirming calls the quit handle at once, as no frame runs before the code is checked.
    dialog->confirm();
    EXPECT_THAT(codes, ElementsAre(10001));
    ZqApplication::QuitHandle = nullptr;
}

TEST_F(ClientSystemTest, AMarkedFrameworkObjectEntersTheRegistryWhenMade) {
    using ZqPlugins::ObjectRegistor;
    // Both objects are made through the same call, so the different lookups below come from their
    // classes and not from how they were made.
    const Ref<RegisteredCommands> marked = ZqRegistObject::New<RegisteredCommands>();
    const Ref<UnmarkedCommands> unmarked = ZqRegistObject::New<UnmarkedCommands>();
    EXPECT_EQ(ObjectRegistor::CmdObjsResistor()->GetInstance("RegisteredCommands"), Ref<Object>(marked));
    EXPECT_FALSE(ObjectRegistor::CmdObjsResistor()->GetInstance("UnmarkedCommands"));
}

} // namespace
} // namespace Testing
