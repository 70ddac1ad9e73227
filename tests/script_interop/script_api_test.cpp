#include "client/client_lua_binder.h"
#include "core/log/diagnostic.h"
#include "script_interop/reflection/reflection_register.h"
#include "script_interop/script_test.h"

#include <thread>

namespace Testing {
namespace {

using testing::HasSubstr;

class ScriptApiTest : public ScriptTest {};

TEST_F(ScriptApiTest, ScriptsReachTheFrameworkUnderItsOwnNames) {
    RunCases("script_api_cases");
    EXPECT_THAT(ReadFile(ZqFrame::Diagnostic::CurrentFilePath()), HasSubstr("Register lua type cost time: "));
}

TEST_F(ScriptApiTest, AFreshVmHoldsTheWholeApiInItsOrder) {
    const auto fresh = Engine::New<Engine::LuaState>();
    ReflectionRegister::Register(*fresh);
    const std::size_t before = fresh->Binder().Registrations().size();
    ZqPlugins::ClientLuaBinder::Bind(*fresh);
    const std::vector<std::string>& registered = fresh->Binder().Registrations();
    const Engine::Ref<Engine::LuaTable> order = lua->NewTable();
    for (std::size_t index = before; index < registered.size(); ++index) {
        order->Set(Engine::Value(static_cast<int>(index - before + 1)), Engine::Value(registered[index]));
    }
    fresh->Close();
    lua->Globals()->Set(Engine::Value("Registered"), Engine::Value(order));
    RunCases("api_table_cases");
}

TEST_F(ScriptApiTest, ScriptsFindAJavaInvokerByItsKindAndResultType) {
    lua->DoString(R"lua(
        local Invoker = ZqLua.LuaJavaInvoker
        local call = Invoker.Invok.getInvok(Invoker.Kind.StaticMethodCall, Engine.JavaObject)
        Answer = tostring(call:getReturnType())
        Result = call:invok(nil, "toString")
        Failed = Invoker.getLastException() ~= nil
    )lua");
    EXPECT_EQ(Evaluate("Answer").AsString(), "Engine.JavaObject");
    EXPECT_TRUE(Evaluate("Result == nil and Failed").AsBool());
    TakeErrors();
}

TEST_F(ScriptApiTest, TheEventCentreDeliversToItsOwners) {
    RunCases("event_centre_cases");
    EXPECT_THAT(ReadFile(ZqFrame::Diagnostic::CurrentFilePath()),
                HasSubstr("Error trigger 0 eventName:fell"));
    // The listener's error is on the console too, with its place.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Engine.LuaException: event_centre_cases.lua:57: broken"));
}

TEST_F(ScriptApiTest, AListenerThatRaisesItsOwnEventEndsInALuaError) {
    RunCases("self_triggering_cases");
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, testing::Contains(HasSubstr("stack overflow")));
}

TEST_F(ScriptApiTest, AnErrorReportFromAWorkerReachesItsLuaListenerOnTheMainThread) {
    lua->DoString(R"lua(
        ZqFrame.Diagnostic.AddErrorReportListener(function(error, message)
            Reported = error .. " " .. message .. " " .. tostring(Engine.Time.FrameCount > 0)
        end)
    )lua");
    std::thread([] { ZqFrame::Diagnostic::ReportError("disk", "full"); }).join();
    EXPECT_TRUE(Evaluate("Reported == nil").AsBool());
    RunFrames(1);
    EXPECT_EQ(Evaluate("Reported").AsString(), "disk full true");
}

TEST_F(ScriptApiTest, ScriptsHearErrorReportsThroughTheDiagnosticsEventVariable) {
    lua->DoString(R"lua(
        Heard = {}
        function Hear(error, message) Heard[#Heard + 1] = error .. " " .. message end
        local Diagnostic = ZqFrame.Diagnostic
        Diagnostic.NotifyErrorReport = Diagnostic.NotifyErrorReport + Hear
    )lua");
    ZqFrame::Diagnostic::ReportError("disk", "full");
    lua->DoString("ZqFrame.Diagnostic.NotifyErrorReport = ZqFrame.Diagnostic.NotifyErrorReport - Hear");
    ZqFrame::Diagnostic::ReportError("disk", "empty");
    EXPECT_EQ(Evaluate("table.concat(Heard, ',')").AsString(), "disk full");
    EXPECT_THAT(
        ErrorOf("ZqFrame.Diagnostic.NotifyErrorReport = Hear"),
        HasSubstr("The event 'ZqFrame.Diagnostic.NotifyErrorReport' can only appear on the left hand side"));
}

} // namespace
} // namespace Testing
