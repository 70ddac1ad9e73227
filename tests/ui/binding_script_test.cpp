/*
 * Checks what Lua scripts can do with the binding classes: list modules and model types, use
 * binders through their interfaces, change a binder's command event, read the model registry and
 * convert text. Each test runs a chunk that leaves its findings in Lua globals, since locals are
 * gone once the chunk ends, and reads them back with `Evaluate`. Binders reach the script as
 * globals that the test sets, while the registered model is looked up by the script itself.
 */
#include "script_interop/script_test.h"
#include "ui/binding/cammand_binders.h"
#include "ui/binding/event_list_binders.h"
#include "ui/dice_commands.h"
#include "ui/dice_model.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqPlugins;

using BindingScripts = ScriptTest;

TEST_F(BindingScripts, ScriptsListTheModulesAndTheBindableClassesInThem) {
    // The lists that the script reads count from 0, so the loops end at `Count - 1`, while
    // `#modules + 1` fills a Lua table from 1.
    lua->DoString(R"lua(
        local modules, assemblies = {}, ZqPlugins.BindingContext.Assemblies
        for i = 0, assemblies.Count - 1 do
            modules[#modules + 1] = assemblies[i]
        end
        Modules = table.concat(modules, ",")
        local named, types = {}, ZqPlugins.BindingContext.ModelTypes
        for i = 0, types.Count - 1 do
            named[types[i].FullName] = true
        end
        HasDice = named["Testing.DiceModel"] == true
        HasCommands = named["Testing.DiceCommands"] == true
        HasInterface = named["ZqPlugins.IObservableModel"] == true
    )lua");
    const std::string modules = Evaluate("Modules").AsString();
    for (const char* module : {"Engine", "Runtime", "Testing", "ZqFrame", "ZqPlugins"}) {
        // The commas around both texts make only whole names match: without them `Engine` would
        // also be found in a longer name such as `EngineTools`.
        EXPECT_NE(("," + modules + ",").find(std::string(",") + module + ","), std::string::npos) << module;
    }
    // An empty name between two others would leave two commas side by side.
    EXPECT_EQ(modules.find(",,"), std::string::npos) << "the global namespace is no module";
    EXPECT_TRUE(Evaluate("HasDice").AsBool());
    EXPECT_TRUE(Evaluate("HasCommands").AsBool());
    EXPECT_FALSE(Evaluate("HasInterface").AsBool()) << "an interface is no class to bind";
}

TEST_F(BindingScripts, TheSelfBindingBindersAnswerThroughTheirInterfaces) {
    const Ref<DiceCommands> dice = New<DiceCommands>();
    const auto button = New<SceneObject>("Button");
    const Ref<ZqClickEvtBinder> clicker = button->AddComponent<ZqClickEvtBinder>();
    clicker->SetCmdProvider(dice);
    const Ref<ZqEventListBinder> watcher = button->AddComponent<ZqEventListBinder>();
    EXPECT_TRUE(clicker->GetType().IsA(TypeOf<IZqCmdBinding>()));
    EXPECT_TRUE(watcher->GetType().IsA(TypeOf<IZqBindingElement>()));

    lua->Globals()->Set(Value("Clicker"), Value(clicker));
    lua->Globals()->Set(Value("Watcher"), Value(watcher));
    // The watcher has no model here and is sent nil as its message. `IsBinding` is set after that
    // call, so it can only be true if the call came back without an error.
    lua->DoString(R"lua(
        local binding = ZqPlugins.IZqCmdBinding
        ProviderSeen = Clicker.CmdProvider ~= nil
        Clicker.Cammand = "quit"
        Clicker:Execute()
        NoModel = Watcher.Model == nil
        Watcher:OnBindingMessage(nil)
        IsBinding = binding ~= nil and ZqPlugins.IZqBindingElement ~= nil
    )lua");
    EXPECT_TRUE(Evaluate("ProviderSeen").AsBool());
    EXPECT_TRUE(Evaluate("NoModel").AsBool());
    EXPECT_TRUE(Evaluate("IsBinding").AsBool());
    // The script asks for `quit` and the provider notes `Quit`; the single entry also shows that
    // one `Execute` runs the command once.
    EXPECT_EQ(dice->ran, std::vector<std::string>{"Quit"});
}

TEST_F(BindingScripts, AScriptAddsAndRemovesTheCommandsOfABinder) {
    const Ref<ClieckEvtBinder> binder = New<SceneObject>("Button")->AddComponent<ClieckEvtBinder>();
    lua->Globals()->Set(Value("Binder"), Value(binder));
    // `+` and `-` take effect through the assignment back to `CmdHandler`. Both handlers are kept
    // in locals because `- roll` has to name the same function that was added.
    lua->DoString(R"lua(
        Ran = {}
        local function roll() Ran[#Ran + 1] = "roll" end
        local function hold() Ran[#Ran + 1] = "hold" end
        Binder.CmdHandler = Binder.CmdHandler + roll
        Binder.CmdHandler = Binder.CmdHandler + hold
        Binder:Execute()
        Binder.CmdHandler = Binder.CmdHandler - roll
        Binder:Execute()
        Ran = table.concat(Ran, ",")
        Assigned = pcall(function() Binder.CmdHandler = roll end)
    )lua");
    // The first `Execute` calls both handlers in the order they were added, `roll,hold`; with
    // `roll` taken off, the second adds one more `hold`.
    EXPECT_EQ(Evaluate("Ran").AsString(), "roll,hold,hold");
    EXPECT_FALSE(Evaluate("Assigned").AsBool()) << "only + and - change an event";
}

TEST_F(BindingScripts, AScriptReadsTheRegistrysTableOfModelsByClassName) {
    const Ref<MarkedDice> model = New<MarkedDice>();
    model->SetScore(5);
    // Not used by name, but it has to exist: without a live `DiceModel`, finding none in the
    // registry would prove nothing. No call here files either model, so the difference comes from
    // their classes.
    const Ref<DiceModel> unmarked = New<DiceModel>();
    lua->DoString(R"lua(
        local models = ZqPlugins.ObjectRegistor.ModelObjsResistor
        Score = models.ObjectDict:GetItem("MarkedDice").Score
        Kind = models.Type.FullName
        Missing = models.ObjectDict:ContainsKey("DiceModel")
    )lua");
    EXPECT_EQ(Evaluate("Score").AsNumber(), 5);
    EXPECT_EQ(Evaluate("Kind").AsString(), "ZqPlugins.ObservableObject");
    EXPECT_FALSE(Evaluate("Missing").AsBool()) << "an unmarked model is not filed";
}

TEST_F(BindingScripts, AScriptConvertsATextToTheTypeItNames) {
    // `select(2, pcall(...))` drops the success flag, so `Refused` holds the error message. Were
    // "Loud" accepted, it would hold the converted value and the text check below would fail.
    lua->DoString(R"lua(
        local convert, logType = ZqPlugins.ConverterHelper.ConvertTo, Runtime.Type.Find("Engine.LogType")
        IsWarning = convert(logType, "Warning") == Engine.LogType.Warning
        Kept = convert(nil, "Warning")
        Refused = select(2, pcall(convert, logType, "Loud"))
    )lua");
    EXPECT_TRUE(Evaluate("IsWarning").AsBool());
    EXPECT_EQ(Evaluate("Kept").AsString(), "Warning") << "without a type the value stays as it is";
    EXPECT_THAT(Evaluate("Refused").AsString(),
                testing::HasSubstr("\"Loud\" is not a member of Engine.LogType"));
}

} // namespace
} // namespace Testing
