/*
 * Boots the Lua host on test scripts and checks it from the first boot through restart: native
 * modules, behaviour classes, calls into Lua, errors and collection. Most checks need a successful
 * Boot first, and ULuaManager::Clear takes the VM down so that another Boot can build a new one.
 * Results come back through Evaluate, the captured errors or the log file. A second fixture adds
 * scripts that refuse to load or answer with odd numbers, which pins how Lua numbers become ints.
 */
#include "client/client_lua_config.h"
#include "core/log/diagnostic.h"
#include "core/log/lua_exception_report.h"
#include "debug/overlay/debug_canvas.h"
#include "lua_host/behaviour/lua_behaviour_class_cache.h"
#include "lua_host/config/zq_lua_config.h"
#include "lua_host/helpers/zq_lua_tools.h"
#include "lua_host/loaders/lua_file_utils.h"
#include "lua_host/lua_host_test.h"

#include <limits>
#include <map>

namespace Testing {
namespace {

using namespace Engine;
using LuaFramework::LuaConst;
using LuaFramework::ULuaManager;
using testing::HasSubstr;

class ULuaManagerTest : public LuaHostTest {
protected:
    // The flag is static and outlives a test. Resetting it in the destructor also covers a test
    // that leaves early at a failed ASSERT.
    ~ULuaManagerTest() override { LuaConst::openLuaSocket = false; }
};

TEST_F(ULuaManagerTest, BootRunsTheMainModuleOnceWithTheNativeModulesOpen) {
    EXPECT_FALSE(host->Registered());
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(host->Registered());
    EXPECT_EQ(Evaluate("BootCount").AsNumber(), 1);
    EXPECT_EQ(Evaluate("MainCalls").AsNumber(), 1);
    EXPECT_EQ(Evaluate("Encoded").AsString(), "[1,2]");
    EXPECT_TRUE(Evaluate("type(load_behaviour_class) == 'function' and ZqFrame.Log ~= nil").AsBool());
    // The socket flag is not set here, so the module must not be loaded by the boot.
    EXPECT_EQ(Evaluate("package.loaded['socket.core']").IsNil(), true);
    EXPECT_GT(ULuaManager::LuaMem(), 0);
}

TEST_F(ULuaManagerTest, AWarningOfATracedKindCarriesTheStackOfTheRunningScript) {
    ASSERT_TRUE(Boot());
    std::vector<std::string> traces;
    const LogCallback listener = [&](const std::string&, const std::string& trace, LogType type) {
        if (type == LogType::Warning) {
            traces.push_back(trace);
        }
    };
    // The listener writes to traces by reference, so it has to be removed before the test returns.
    Console::MessageReceived += listener;
    Console::SetStackTraceEnabled(LogType::Warning, true);
    // Evaluate takes an expression, so the logging statement is wrapped in a function that is
    // called at once and returns true.
    Evaluate("(function() Engine.Console.LogWarning('tipped') return true end)()");
    Console::LogWarning("from the host");
    Console::SetStackTraceEnabled(LogType::Warning, false);
    Evaluate("(function() Engine.Console.LogWarning('untraced') return true end)()");
    Console::MessageReceived -= listener;

    // The first warning comes from a script with tracing on, the second from C++ with tracing on,
    // the third from a script with tracing off. A Lua stack needs both a running script and
    // tracing, so just the first has one. The size is asserted because the lines below index the
    // list.
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_THAT(traces[0], HasSubstr("stack traceback"));
    EXPECT_EQ(traces[1], "") << "no script runs";
    EXPECT_EQ(traces[2], "");
}

TEST_F(ULuaManagerTest, TheVmIsNotBuiltBeforeItsLoaderHasReadTheScripts) {
    EXPECT_THROW(host->CheckLuaState(), InvalidOperationError);
    EXPECT_FALSE(host->IsReady());
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(host->IsReady());
}

TEST_F(ULuaManagerTest, TheOneByOneLoaderReadsEachScriptFromTheBundleWhenAsked) {
    // The boot leaves the script bundle loaded, which a read made at once needs.
    ASSERT_TRUE(Boot());
    ULuaManager::Clear();
    const Ref<LuaFramework::LuaLoader> loader = LuaFramework::LuaLoader::Instance();
    // The loader also takes the place of the shared LuaFileUtils instance, and Dispose at the end
    // leaves that place empty.
    EXPECT_EQ(LuaFramework::LuaFileUtils::instance(), loader);
    const std::optional<Bytes> script = loader->ReadFile("boot/Init", true);
    ASSERT_TRUE(script);
    EXPECT_THAT(std::string(AsText(*script)), HasSubstr("BootCount"));
    // A script that is not found gives an empty optional, not an exception.
    EXPECT_FALSE(loader->ReadFile("Missing", true));
    loader->Dispose();
    EXPECT_EQ(LuaFramework::LuaFileUtils::instance(), nullptr);
}

TEST_F(ULuaManagerTest, LuaSocketOpensWhenItsFlagIsSet) {
    // The flag must be set before Boot, which decides then whether to open the socket modules.
    LuaConst::openLuaSocket = true;
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(Evaluate("type(require('socket.core').gettime()) == 'number'").AsBool());
    EXPECT_TRUE(Evaluate("require('mime.core').b64 ~= nil").AsBool());
}

TEST_F(ULuaManagerTest, AClassIsLoadedOnceAndAFailureIsKeptWithItsCode) {
    ASSERT_TRUE(Boot());
    // An empty name gives null, while a class that fails to load gives an object that carries the
    // error. Callers have to test for both.
    EXPECT_EQ(host->LoadLuaBehaviourClass(""), nullptr);

    const auto failing = host->LoadLuaBehaviourClass("Failing");
    EXPECT_EQ(failing->errorCode(), -2);
    EXPECT_THAT(failing->errorMessage(), HasSubstr("Lua文件未找到或者编译错误 ex:"));
    // The same object comes back, so a failed class is remembered and keeps its code and message.
    EXPECT_EQ(host->LoadLuaBehaviourClass("Failing"), failing);

    // The failed load was reported as an error too; this takes it off the captured list.
    TakeErrors();
}

/// The game's settings, with the protocol-buffer modules asked for.
class ProtocolConfig final : public LuaFramework::ZqLuaConfig {
    // The overrides are private here but are still reached, because the host calls them virtually
    // through the base class.
    class Runtime final : public ClientLuaConfig::ClientRuntimeConfig {
        bool EnablePB() const override { return true; }
        bool EnablePBC() const override { return true; }
    };

protected:
    Ref<LuaFramework::LuaRuntimeConfig> LoadRuntimeConfig() override { return New<Runtime>(); }
    Ref<LuaFramework::LuaEditorConfig> LoadEditorConfig() override {
        return New<ClientLuaConfig::ClientEditorConfig>();
    }
};

TEST_F(ULuaManagerTest, AModuleThisBuildLacksIsReportedAbsent) {
    // The config is put in place before Boot, which reads it to decide which modules to open.
    ZqFrame::ConfigBindings<LuaFramework::ZqLuaConfig>::SetInstance(New<ProtocolConfig>());
    ASSERT_TRUE(Boot());
    const std::string log = ReadFile(ZqFrame::Diagnostic::CurrentFilePath());
    // Both modules are asked for but cannot be opened. That is logged for each by name, and the
    // boot still succeeds.
    EXPECT_THAT(log, HasSubstr("The Lua module pb is not part of this build."));
    EXPECT_THAT(log, HasSubstr("The Lua module protobuf.c is not part of this build."));
    EXPECT_TRUE(Evaluate("package.loaded.pb == nil").AsBool());
}

TEST_F(ULuaManagerTest, TheDebuggersAddressIsAGlobalAndNeverSource) {
    std::filesystem::create_directories(LuaConst::zbsDir());
    LuaConst::openZbsDebugger = true;
    ASSERT_TRUE(Boot());
    // The flag is static, so it is switched off again once Boot has used it.
    LuaConst::openZbsDebugger = false;
    EXPECT_EQ(Evaluate("DebugServerIp").AsString(), "localhost");
    // package.preload holds an opener that require runs on first use, so the socket module is on
    // offer to the debugger although the socket flag is not set.
    EXPECT_TRUE(Evaluate("package.preload['socket.core'] ~= nil").AsBool());
}

// Adds the refusing scripts to the boot folder, which is still needed for Boot to find its main
// module.
class RefusingLoadersTest : public LuaHostTest {
protected:
    RefusingLoadersTest() : LuaHostTest({"tests/lua_host/boot", "tests/lua_host/refusals"}) {}
};

TEST_F(RefusingLoadersTest, AReplyOfFailureIsAFailureWhateverItsCode) {
    ASSERT_TRUE(Boot());
    constexpr int Highest = std::numeric_limits<int>::max();
    constexpr int Lowest = std::numeric_limits<int>::min();
    // A class name with the code and message its refusal should leave. Codes beyond an int are
    // held at its ends and fractions are cut off.
    struct Reply {
        std::string name;
        int code;
        std::string message;
    };
    // A code that narrows to 0 would read as success, so it reads as -1 like a code that is no number.
    const Reply replies[] = {
        {"Zero", -1, ""},
        {"Fraction", 3, ""},
        {"Word", -1, ""},
        {"Failing", 5, "the reason"},
        {"Huge", Highest, ""},
        {"Infinite", Highest, ""},
        {"NegativeInfinite", Lowest, ""},
        {"NotANumber", -1, ""},
        {"NegativeFraction", -1, ""},
        {"NegativeFractionPastOne", -2, ""},
        {"JustBelowTheLowest", Lowest, ""},
    };
    std::vector<std::string> reports;
    for (const auto& [name, code, message] : replies) {
        const auto refused = host->LoadLuaBehaviourClass(name);
        EXPECT_TRUE(refused->hasError()) << name;
        EXPECT_EQ(refused->errorCode(), code) << name;
        EXPECT_EQ(refused->errorMessage(), message) << name;
        // Rebuilds the error text for each refusal. Comparing the whole list at the end shows that
        // each load was reported once and in the order of the loads.
        reports.push_back("The behaviour class " + name + " cannot be loaded (code " + std::to_string(code) +
                          "): " + message);
    }
    EXPECT_EQ(TakeErrors(), reports);
}

TEST_F(RefusingLoadersTest, ObjectEventKeysAreTruncatedAndThoseBeyondAnIntAreHeldAtItsEnds) {
    ASSERT_TRUE(Boot());
    const auto loaded = host->LoadLuaBehaviourClass("HostileKeys");
    ASSERT_TRUE(loaded && !loaded->hasError());
    std::map<std::string, int> indices;
    // The map sorts by name, so the order in which the events were collected does not matter. Each
    // event must also have kept its function, however odd its key.
    for (const LuaFramework::ObjectEventsItem& item : loaded->objectEvents()) {
        EXPECT_TRUE(item.func) << item.name;
        indices.emplace(item.name, item.index);
    }
    constexpr int Highest = std::numeric_limits<int>::max();
    constexpr int Lowest = std::numeric_limits<int>::min();
    // Zero is a valid index, so NegativeFraction stays at 0 here, where a reply code that narrows
    // to 0 turns into -1.
    const std::map<std::string, int> expected = {
        {"First", 0},
        {"Fraction", 2},
        {"NegativeFraction", 0},
        {"JustAboveTheHighest", Highest},
        {"JustBelowTheLowest", Lowest},
        {"Huge", Highest},
        {"Infinite", Highest},
        {"NegativeInfinite", Lowest},
    };
    EXPECT_EQ(indices, expected);
}

TEST_F(RefusingLoadersTest, RequireClassAnswersNoneForNoTable) {
    ASSERT_TRUE(Boot());
    // Both names answer null, but the log tells them apart: Nothing is reported as returning no
    // class table, while Nil passes without that message.
    EXPECT_EQ(host->RequireClass("Nil"), nullptr);
    EXPECT_EQ(host->RequireClass("Nothing"), nullptr);
    const std::string log = ReadFile(ZqFrame::Diagnostic::CurrentFilePath());
    EXPECT_THAT(log, HasSubstr("ULuaManager RequireClass error: no class table return! class:Nothing"));
    EXPECT_THAT(log, testing::Not(HasSubstr("class:Nil")));
}

TEST_F(ULuaManagerTest, ARestartReadsTheScriptsAgainIntoANewVm) {
    ASSERT_TRUE(Boot());
    const auto loader = host->Loader();
    host->LoadLuaBehaviourClass("Failing");
    TakeErrors();
    ULuaManager::Clear();
    EXPECT_FALSE(host->IsReady());
    // With the VM gone there is no Lua memory to measure, so the figure is 0 and not an error.
    EXPECT_EQ(ULuaManager::LuaMem(), 0);
    ASSERT_TRUE(Boot());
    EXPECT_NE(host->Loader(), loader);
    // The count is 1 again because the second boot ran in a VM that kept no globals from the
    // first.
    EXPECT_EQ(Evaluate("BootCount").AsNumber(), 1);
}

TEST_F(ULuaManagerTest, ARestartDropsTheOverlayHandlersThatItsScriptsRegistered) {
    using ZqFrame::Extensions::GameDebug::DebugCanvas;
    ASSERT_TRUE(Boot());
    // The handlers present before the script adds its own are the baseline. Clear must remove the
    // script's handler, whose function lives in the VM being closed, and leave these alone.
    const int native = DebugCanvas::OpenHandlerCount();
    // The trailing "or true" gives Evaluate a value when the call itself returns nothing.
    Evaluate("ZqFrame.Extensions.GameDebug.DebugCanvas.addOpenHandler(function(canvas) end) or true");
    ASSERT_EQ(DebugCanvas::OpenHandlerCount(), native + 1);
    ULuaManager::Clear();
    EXPECT_EQ(DebugCanvas::OpenHandlerCount(), native);
}

TEST_F(ULuaManagerTest, ScriptsHearOfLuaErrorsAndCompareFunctionHandles) {
    ASSERT_TRUE(Boot());
    // Same is true just when f equals itself and differs from an empty table, so one flag covers
    // both answers.
    host->GetState().DoString(R"lua(
        LuaFramework.LuaExceptionReport.LuaExceptionCallback = function(message) Heard = message end
        local function f() end
        Same = ZqLua.ZqLuaTools.EqualsLuaFunction(f, f) and not ZqLua.ZqLuaTools.EqualsLuaFunction(f, {})
    )lua");
    // The error reaches C++ as an exception and the script's callback as a message; neither
    // replaces the other.
    EXPECT_THROW(host->GetState().DoString("error('lost')"), LuaException);
    EXPECT_THAT(Evaluate("Heard").AsString(), HasSubstr("lost"));
    EXPECT_TRUE(Evaluate("Same").AsBool());
    EXPECT_THAT(messages, testing::Contains("luaexception end"));
    // The callback is static and refers to a Lua function, so it is dropped before it can outlive
    // the VM that the function belongs to.
    LuaFramework::LuaExceptionReport::LuaExceptionCallback = nullptr;
}

TEST_F(ULuaManagerTest, CollectingLetsGoOfWhatTheEngineDestroyed) {
    ASSERT_TRUE(Boot());
    const Ref<SceneObject> kept = New<SceneObject>("Kept");
    const Ref<SceneObject> gone = New<SceneObject>("Gone");
    LuaState& state = host->GetState();
    state.Globals()->Set("kept", kept);
    // The list's single element is the transform of gone, so destroying that object leaves the
    // list with nothing alive in it.
    state.Globals()->Set("parts",
                         Value::From(std::vector<Ref<Component>>{Ref<Component>(&gone->transform())}));
    state.Globals()->Set("empty", Value::From(std::vector<Ref<Component>>{}));
    const Ref<Object> parts = Evaluate("parts").AsObject();
    const Ref<Object> empty = Evaluate("empty").AsObject();
    // Looks for the same stored object among those the translator holds for Lua, by identity and
    // not by content.
    const auto isHeld = [&](const Ref<Object>& object) {
        return std::ranges::any_of(state.Translator().Objects(),
                                   [&](const Ref<Object>& held) { return held.Stored() == object.Stored(); });
    };
    ASSERT_TRUE(isHeld(parts));
    EngineObject::DestroyImmediate(gone);
    // The Lua globals still refer to all three objects, yet LuaGC releases parts because its
    // element was destroyed. The empty list has lost nothing and must stay, so being without live
    // elements is not enough.
    host->LuaGC();
    EXPECT_TRUE(isHeld(Ref<Object>(kept)));
    EXPECT_FALSE(isHeld(parts));
    EXPECT_TRUE(isHeld(empty));
}

TEST_F(ULuaManagerTest, GlobalAndTableFunctionsAnswerEveryResult) {
    ASSERT_TRUE(Boot());
    host->GetState().DoString("function Split(n) return math.floor(n / 2), n % 2 end");
    // For 7, floor(7 / 2) is 3 and 7 % 2 is 1; both results come back in order. An unknown
    // function gives an empty list.
    const std::vector<Value> halves = host->CallFunctionEx1("Split", Value(7));
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0].AsNumber(), 3);
    EXPECT_EQ(halves[1].AsNumber(), 1);
    EXPECT_TRUE(host->CallFunctionEx1("Nothing", Value(7)).empty());

    host->GetState().DoString("Dice = { sides = 6 }; function Dice.Roll(self, n) return self.sides * n end");
    // The function's name comes before the table's. The table is passed as self ahead of the
    // arguments, so Roll computes 6 * 2 = 12.
    EXPECT_EQ(host->CallTableFunction("Roll", "Dice", {Value(2)}).at(0).AsNumber(), 12);
    EXPECT_TRUE(host->CallTableFunction("Roll", "Nothing", {}).empty());
    // Here the table exists and the function does not, which also gives an empty list.
    EXPECT_TRUE(host->CallTableFunction("Throw", "Dice", {}).empty());
    EXPECT_THAT(ReadFile(ZqFrame::Diagnostic::CurrentFilePath()),
                HasSubstr("ULuaManager CallTableFunction cannot find table : Nothing"));
}

} // namespace
} // namespace Testing
