#include "core/services/services.h"
#include "lua/lua_handles.h"
#include "lua_host/entered_game_test.h"
#include "lua_host/vm/u_lua_manager.h"
#include "runtime/text.h"
#include "scene/component.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"
#include "script_interop/registry_description.h"
#include "shell/game/lua_game_system.h"
#include "shell/stages/stage_runner.h"
#include "support/child_body.h"
#include "support/engine_test.h"

#include <lua.hpp>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <span>

namespace Testing {
namespace {

using namespace Engine;
using LuaFramework::ULuaManager;
namespace fs = std::filesystem;

/// A case that hangs fails the sweep after this long, naming itself as the last line of the output.
constexpr unsigned CaseSeconds = 20;
constexpr int CaseFrames = 8;

/// Members that a script may call but whose job is to block, or to do as much work as it asks for.
const std::set<std::string_view>& Unsafe() {
    static const std::set<std::string_view> members = {"ZqFrame.ProxyThread.wait",
                                                       "ZqAction.CCRepeat.Update"};
    return members;
}

bool IsCallback(const Type& type) {
    return Unwrapped(type).Kind() == TypeKind::Delegate;
}

bool TakesCallback(const Member& member) {
    switch (member.Kind()) {
    case MemberKind::Event:
        return true;
    case MemberKind::Field:
    case MemberKind::Property:
        return member.CanWrite() && IsCallback(member.ValueType());
    case MemberKind::Method:
        return std::ranges::any_of(member.Overloads(), [](const Ref<Method>& overload) {
            return std::ranges::any_of(overload->Parameters(), [](const Parameter& parameter) {
                return IsCallback(*parameter.type);
            });
        });
    default:
        return false;
    }
}

bool IsPlain(const Parameter& parameter) {
    switch (Unwrapped(*parameter.type).Kind()) {
    case TypeKind::Bool:
    case TypeKind::Integer:
    case TypeKind::Float:
    case TypeKind::Double:
    case TypeKind::String:
    case TypeKind::StringView:
    case TypeKind::Enum:
    case TypeKind::Any:
        return true;
    default:
        return false;
    }
}

bool StartsWithAny(std::string_view name, std::span<const std::string_view> prefixes) {
    return std::ranges::any_of(prefixes, [name](std::string_view prefix) {
        return name.size() >= prefix.size() && EqualsIgnoringCase(name.substr(0, prefix.size()), prefix);
    });
}

bool Clears(std::string_view name) {
    static constexpr std::array<std::string_view, 7> prefixes = {"Clear",  "RemoveAll", "Stop",   "Kill",
                                                                 "Cancel", "Reset",     "Release"};
    return StartsWithAny(name, prefixes);
}

/// Methods that end the game, its log or its VM, which the rest of the sweep needs.
bool EndsTheGame(std::string_view name) {
    static constexpr std::array<std::string_view, 6> prefixes = {"Shutdown", "Quit",    "Exit",
                                                                 "Restart",  "Dispose", "Destroy"};
    return StartsWithAny(name, prefixes);
}

std::string FullName(const Type& type, const Member& member) {
    return type.FullName() + "." + std::string(member.Name());
}

/// The methods of the class that clear what it holds, and those of plain parameters that may run a callback.
std::string DescribeDriving(const Type& type, const Member& swept) {
    std::string clears = "{";
    std::string drivers = "{";
    for (const Ref<Member>& member : type.Members()) {
        if (member->Kind() != MemberKind::Method || !member->IsPublic() || member.Get() == &swept ||
            Unsafe().contains(FullName(type, *member))) {
            continue;
        }
        const std::string name = std::string(member->Name());
        for (const Ref<Method>& overload : member->Overloads()) {
            const auto parameters = overload->Parameters();
            if (parameters.empty() && Clears(name)) {
                clears += "'" + name + "',";
            } else if (!Clears(name) && !EndsTheGame(name) && std::ranges::all_of(parameters, IsPlain)) {
                drivers += "{name='" + name + "',static=" + (member->IsStatic() ? "true" : "false") +
                           ",parameters={";
                for (const Parameter& parameter : parameters) {
                    drivers += Describe(*parameter.type) + ",";
                }
                drivers += "}},";
            }
        }
    }
    return "clears=" + clears + "},drivers=" + drivers + "}";
}

/// A fresh object for each object parameter of the member, and a default for each record.
void AddArguments(const Member& member, LuaTable& objects, LuaTable& records) {
    for (const Ref<Method>& overload : member.Overloads()) {
        for (const Parameter& parameter : overload->Parameters()) {
            const Type& type = Unwrapped(*parameter.type);
            if (type.Kind() == TypeKind::Record && type.IsRegistered()) {
                records.Set(type.FullName(), DefaultRecord(type));
            } else if (type.Kind() == TypeKind::Class) {
                objects.Set(type.FullName(), Value(MakeInstance(type)));
            }
        }
    }
}

int currentCase = 0;
int timesCalledBack = 0;

/// Called by each callback with its case: answers whether that case is the one running, and counts it.
int CalledBack(lua_State* lua) {
    const bool current = lua_tointeger(lua, 1) == currentCase;
    timesCalledBack += current ? 1 : 0;
    lua_pushboolean(lua, current);
    return 1;
}

Files SweepGame() {
    Files files;
    for (const char* script : {"Init.lua", "SweepStage.lua"}) {
        files["bundles/luascript/" + std::string(script)] =
            ReadFile(SourceFolder() / "tests/lua_host/sweep" / script);
    }
    files["bundles/scene/sweepstage/SweepStage.scene"] = R"({"children": []})";
    return files;
}

class CallbackSweep : public EnteredGameTest {
protected:
    CallbackSweep() : EnteredGameTest(SweepGame()) {}

    /// Waits until the game has a VM that can run the driving script and loads no stage.
    [[nodiscard]] static bool RunUntilPlaying() {
        return RunUntil([] {
            const Ref<ZqFrame::StageRunner> runner =
                ZqFrame::Services::getStageRunner().As<ZqFrame::StageRunner>();
            return ULuaManager::instance()->available() && runner && !runner->IsLoading();
        });
    }

    /// The driving script, loaded into the VM of this life.
    static Ref<LuaFunction> Driver() {
        LuaState& lua = ULuaManager::instance()->GetState();
        if (lua.GetGlobal("SweepDriver").IsNil()) {
            lua_register(lua.Raw(), "SweepCalledBack", &CalledBack);
            const std::string source = ReadFile(SourceFolder() / "tests/lua_host/sweep/callback_sweep.lua");
            lua.Globals()->Set("SweepDriver", lua.DoString(source, "callback_sweep").at(0));
        }
        return lua.GetGlobal("SweepDriver").AsObject<LuaFunction>();
    }

    /// Runs one case, and answers whether its callback ran.
    static bool Sweep(const Type& type, const Member& member, const std::string& behaviour) {
        LuaState& lua = ULuaManager::instance()->GetState();
        const Ref<LuaTable> swept = lua.DoString("return {member=" + DescribeMember(member) + "," +
                                                 DescribeDriving(type, member) + "}")
                                        .at(0)
                                        .AsObject<LuaTable>();
        const Ref<Object> object = member.IsStatic() ? nullptr : MakeInstance(type);
        const Ref<Component> component = object.As<Component>();
        const Ref<LuaTable> objects = lua.NewTable();
        const Ref<LuaTable> records = lua.NewTable();
        AddArguments(member, *objects, *records);
        swept->Set("class", lua.GetGlobal(type.FullName()));
        swept->Set("self", Value(object));
        swept->Set("owner", component ? Value(Ref<SceneObject>(&component->sceneObject())) : Value());
        swept->Set("objects", Value(objects));
        swept->Set("records", Value(records));
        ++currentCase;
        timesCalledBack = 0;
        swept->Set("id", Value(currentCase));
        Driver()->Invoke({Value(swept), Value(behaviour), lua.GetGlobal("SweepCalledBack")});
        RunFrames(CaseFrames);
        return timesCalledBack > 0;
    }
};

/// Sweeps every callback member with the behaviour that the environment names; the tests below start it in
/// a process of its own and read how it ended.
PELINDRA_CHILD_BODY(CallbackSweep, SweepCallbacks) {
    const char* behaviour = std::getenv("PELINDRA_SWEEP_BEHAVIOUR");
    ASSERT_TRUE(behaviour) << "The parent names what the callbacks do.";
    ASSERT_TRUE(RunUntilPlaying());
    std::map<std::string, int> notDriven;
    int members = 0;
    int calledBack = 0;
    for (const Type* type : Type::All()) {
        if (!type->IsRegistered() || type->FullName().starts_with("Testing.")) {
            continue;
        }
        for (const Ref<Member>& member : type->Members()) {
            if (!member->IsPublic() || !TakesCallback(*member) ||
                Unsafe().contains(FullName(*type, *member))) {
                continue;
            }
            ++members;
            if (!member->IsStatic() && !MakeInstance(*type)) {
                ++notDriven["no object a script could make"];
                continue;
            }
            std::fprintf(stderr, "sweep %s %s\n", behaviour, FullName(*type, *member).c_str());
            std::fflush(stderr);
            alarm(CaseSeconds);
            const bool ran = Sweep(*type, *member, behaviour);
            calledBack += ran ? 1 : 0;
            if (!ran) {
                ++notDriven["never called back by its class's plain methods and frames"];
                std::fprintf(stderr, "  not called back\n");
            }
            ASSERT_TRUE(RunUntilPlaying()) << "The game did not come back after " << FullName(*type, *member);
            alarm(0);
        }
    }
    FrameLoop::Shutdown();
    TakeErrors();
    std::fprintf(stderr, "swept %d callback members: %d called back", members, calledBack);
    for (const auto& [reason, count] : notDriven) {
        std::fprintf(stderr, "; %d not driven: %s", count, reason.c_str());
    }
    std::fprintf(stderr, "\n");
}

/// Runs the sweep of one behaviour and fails with the end of its output unless it ended well.
void ExpectSweepEndsCleanly(const std::string& behaviour) {
    // Calls that reach Java start a Java VM, which trips leak detection and keeps its own signals.
    const CommandResult result = RunCommand(
        "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1 PELINDRA_SWEEP_BEHAVIOUR=" +
        behaviour + " " + ChildBodies::Naming("SweepCallbacks") + " timeout -s KILL 280 " +
        fs::read_symlink("/proc/self/exe").string());
    const std::string& output = result.output;
    const std::string tail = output.substr(output.size() - std::min<std::size_t>(output.size(), 6000));
    EXPECT_EQ(result.exitCode, 0) << tail;
    const std::size_t summary = output.find("swept ");
    ASSERT_NE(summary, std::string::npos) << tail;
    const std::string line = output.substr(summary, output.find('\n', summary) - summary);
    std::fprintf(stderr, "%s\n", line.c_str());
    // A driver that reaches no callback would pass without looking at anything.
    int members = 0;
    int calledBack = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "swept %d callback members: %d called back", &members, &calledBack),
              2);
    EXPECT_GT(calledBack, members / 5) << line;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << tail;
    EXPECT_EQ(output.find("runtime error"), std::string::npos) << tail;
}

TEST(CallbacksCannotCrashTheProcess, WhenTheyDestroyTheirOwnObject) {
    ExpectSweepEndsCleanly("object");
}

TEST(CallbacksCannotCrashTheProcess, WhenTheyDestroyTheirOwner) {
    ExpectSweepEndsCleanly("owner");
}

TEST(CallbacksCannotCrashTheProcess, WhenTheyClearTheListTheyAreIn) {
    ExpectSweepEndsCleanly("list");
}

TEST(CallbacksCannotCrashTheProcess, WhenTheyCallTheirMemberAgain) {
    ExpectSweepEndsCleanly("again");
}

TEST(CallbacksCannotCrashTheProcess, WhenTheyRestartTheVm) {
    ExpectSweepEndsCleanly("restart");
}

} // namespace
} // namespace Testing
