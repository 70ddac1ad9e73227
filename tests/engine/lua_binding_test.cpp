/*
 * Drives the Lua binding from both sides: chunks use exported host types and assert in Lua, then
 * the test reads the same objects in C++. The fixture exports four types, spawns one gadget and
 * publishes it as the global `gadget`, which nearly every chunk works on. Expressions go through
 * `Evaluate`, and expected failures through `ErrorOf`, which catches them inside Lua. The later
 * tests turn to lifetimes, threads and allocations, where the order of closing, collecting and
 * running frames matters.
 */
#include "engine/gadget.h"
#include "lua/lua_state.h"
#include "support/allocations.h"
#include "support/engine_test.h"

#include <lua.hpp>

#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

class LuaBindingTest : public EngineTest {
protected:
    LuaBindingTest() {
        for (const Type* type :
             {&TypeOf<Gadget>(), &TypeOf<SceneObject>(), &TypeOf<Vector3>(), &TypeOf<Quaternion>()}) {
            lua->Binder().Export(*type);
        }
        // From here on both the fixture and the VM refer to the gadget, so a test that wants it
        // gone has to clear the member and the global.
        lua->Globals()->Set("gadget", gadget);
    }
    // Closes whichever VM `lua` holds by then, which need not be the first: one test replaces it
    // in the middle of a call.
    ~LuaBindingTest() override { lua->Close(); }

    // Keeps the first result only, and `at` throws if there is none.
    Value Evaluate(const std::string& expression) { return lua->DoString("return " + expression).at(0); }

    // Answers the second result of `pcall`, which is the message when the source fails. A source
    // that succeeds gives its own first return value instead, or makes `at` throw if it returns
    // nothing. The source is set into the middle of a line, so it must not end in a Lua comment.
    std::string ErrorOf(const std::string& source) {
        return lua->DoString("return select(2, pcall(function() " + source + " end))").at(0).ToString();
    }

    Ref<LuaState> lua = New<LuaState>();
    Ref<Gadget> gadget = Spawn<Gadget>("Thing");
};

TEST_F(LuaBindingTest, AMarkedClassIsUsableWithNoOtherCode) {
    lua->DoString(R"lua(
        local Gadget, Vector3 = Testing.Gadget, Engine.Vector3
        assert(gadget:Describe(1) == "int" and gadget:Describe("1") == "text")
        assert(gadget:Describe(Vector3.New(1, 2)) == "vector" and gadget:Describe(Vector3.One, true) == "vector")
        local isEven, half = gadget:TryHalve(9, nil)
        assert(not isEven and half == 4)
        assert(Gadget.CountArguments(1, nil, {}) == 3 and Gadget.Limit == 12 and Gadget.New == nil)
        assert(rawequal(gadget.sceneObject:GetComponent(Gadget), gadget) and typeof(gadget) == typeof(Gadget))
        assert(rawequal(gadget.Temper, Gadget.Mood.Calm) and gadget.Nickname == nil and gadget._speed == nil)

        Gadget.Motto = "onward"
        gadget.Speed = 2.5
        gadget.Temper = Gadget.Mood.IntToEnum(5.9)
        gadget.Filter = function(x) return x * 2 end
        assert(gadget.Filter(4) == 8)
        gadget:Add(2.9)

        local function listener(times) rung = (rung or 0) + times end
        gadget.Rang = gadget.Rang + listener
        gadget:Ring(3)
        gadget.Rang = gadget.Rang - listener
        gadget:Ring(3)

        function Gadget:Twice() return self.Count * 2 end
        assert(gadget:Twice() == 4 and rung == 3)

        local holder = Engine.SceneObject.New("Holder").transform
        gadget.transform.Parent = holder
        assert(rawequal(gadget.transform.Parent, holder) and gadget.transform:IsChildOf(holder))
        gadget.transform.Parent = nil
        assert(gadget.transform.Parent == nil and holder.ChildCount == 0)
    )lua");
    // What Lua wrote is read back from the host's own members. `IntToEnum(5.9)` drops the fraction
    // and gives 5, which is `Angry`.
    EXPECT_EQ(std::tuple(Gadget::Motto, gadget->Speed(), gadget->Temper),
              std::tuple("onward", 2.5f, Gadget::Mood::Angry));
    // The filter is still the Lua function from the chunk, now called from C++: 3 * 2 = 6.
    EXPECT_EQ(gadget->Apply(3), 6);
}

TEST_F(LuaBindingTest, RecordsAreCopiesAndContainerFieldsAreViews) {
    // Changing `position` leaves the transform alone until the record is assigned back. The value
    // assigned is -(2 * (5, 0, 0) + (0, 1, 0)) = (-10, -1, 0), which is also the world position,
    // as the gadget has no parent.
    lua->DoString(R"lua(
        local Vector3 = Engine.Vector3
        local position = gadget.transform.LocalPosition
        position.x = 5
        assert(gadget.transform.LocalPosition == Vector3.Zero)
        gadget.transform.LocalPosition = -(2 * position + Engine.Quaternion.Identity * Vector3.Up)
        assert(tostring(gadget.transform.Position) == "(-10.00, -1.00, 0.00)")

        local socket = Testing.Gadget.Socket.New()
        socket.Size = 3
        gadget.Sockets = { socket }
        gadget.Sockets:Add(socket)
        assert(#gadget.Sockets == 2 and gadget.Sockets[1].Size == 3)
        gadget.Weights = { arm = 1 }
        gadget.Weights:SetItem("leg", 2)

        local key, map = {}, Runtime.Collections.Hashtable.New()
        map[key] = false
        assert(map[key] == false and map[{}] == nil and rawequal(map.Keys[0], key))
    )lua");
    // One socket came with the assigned table and one through `Add` on the field, so the second
    // proves that the view writes to the host's own vector.
    EXPECT_EQ(gadget->Sockets.size(), 2);
    EXPECT_EQ(gadget->Weights["leg"], 2);
}

TEST_F(LuaBindingTest, FieldsOfRecordsAreFoundByNameInEveryVmAndForEveryRecordType) {
    // Records are userdata in a VM whose compiler is off, and structs in this one.
    const Ref<LuaState> other = New<LuaState>();
    // Set before the exports, because the form that records take in a VM depends on whether its
    // compiler is on.
    luaJIT_setmode(other->Raw(), 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    other->Binder().Export(TypeOf<Vector3>());
    other->Binder().Export(TypeOf<Quaternion>());
    // `y` is read and written on two record types in one line, so a lookup must mind the type as
    // well as the name. `v.y` starts at 2 and grows by 1 three times, hence the 5, while `q.y` is
    // 7 + i each time.
    const std::string readAndWrite = R"lua(
        local v, q = Engine.Vector3.New(1, 2, 3), Engine.Quaternion.New(4, 5, 6, 7)
        for i = 1, 3 do
            v.y, q.y = v.y + 1, q.w + i
            assert(v.x + v.z == 4 and q.x == 4 and q.y == 7 + i and q.z == 6)
        end
        -- A field of another record type, reached through this type's metamethod, is that record's own.
        if type(v) == "userdata" then
            local vectors, quaternions = getmetatable(v), getmetatable(q)
            assert(vectors.__index(q, "w") == 7 and quaternions.__index(v, "y") == 5)
        end
        return v.y, type(v)
    )lua";
    // The VMs take turns, so that anything remembered from a lookup in one is put to the test by
    // the next lookup in the other.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(lua->DoString(readAndWrite), (std::vector<Value>{5, "cdata"}));
        EXPECT_EQ(other->DoString(readAndWrite), (std::vector<Value>{5, "userdata"}));
    }
    other->Close();
}

TEST_F(LuaBindingTest, ARecordConstructorTakesWhatTheChoiceBetweenItsFormsTakesAndNothingElse) {
    // The fixture does not export this type, and one of the forms below takes it.
    lua->Binder().Export(TypeOf<Vector2>());
    const std::pair<std::string, std::string> made[] = {
        {"Vector3.New(1, 2.5, -3)", "(1.00, 2.50, -3.00)"},
        {"Vector3.New(1, 2)", "(1.00, 2.00, 0.00)"},
        {"Vector3.New(Engine.Vector2.New(4, 5), 6)", "(4.00, 5.00, 6.00)"},
        {"Vector3.New()", "(0.00, 0.00, 0.00)"},
        {"coroutine.wrap(function() return Vector3.New(7, 8, 9) end)()", "(7.00, 8.00, 9.00)"},
    };
    for (const auto& [call, record] : made) {
        // Made on the main thread or in a coroutine, a record has the metatable of every other of its type.
        const std::string check = "local Vector3 = Engine.Vector3; local v = " + call +
                                  "; assert(getmetatable(v) == getmetatable(Vector3.One) and v.x == v[\"x\"])"
                                  "; return tostring(v)";
        EXPECT_EQ(lua->DoString(check).at(0).ToString(), record) << call;
    }
    // Text that reads as a number is refused here, though the method `Widths` in the next test
    // takes it. A surplus argument or a nil is refused as well, with the same complaint.
    for (const char* call : {"Engine.Vector3.New('1', 2, 3)", "Engine.Vector3.New(1, 2, {})",
                             "Engine.Vector3.New(1, 2, 3, 4)", "Engine.Vector3.New(nil, 2, 3)"}) {
        EXPECT_THAT(ErrorOf(call), HasSubstr("invalid arguments to ctor method: Engine.Vector3.New")) << call;
    }
}

TEST_F(LuaBindingTest, NumbersBecomeIntegersOfAnyWidthByTruncatingAndKeepingTheLowBits) {
    // The columns are 8 bits signed, 16 unsigned, 64 signed and 32 unsigned. 200 becomes 200 - 256
    // = -56, 70000.5 becomes 70000 - 65536 = 4464, and -1 becomes 65535 or 4294967295. At 64 bits,
    // numbers beyond the range stop at its ends, as 2^63 and -2^70 show, and 0/0 gives 0 in the
    // last column.
    const std::pair<std::string, std::string> cases[] = {
        {"Widths(-1.9, -1, 2^63, -1)", "-1 65535 9223372036854775807 4294967295"},
        {"Widths(200, 70000.5, -2^70, 0/0)", "-56 4464 -9223372036854775808 0"},
        {"Widths('7', ' 8 ', '9e0', '0x10')", "7 8 9 16"},
    };
    for (const auto& [call, widths] : cases) {
        EXPECT_EQ(Evaluate("Testing.Gadget." + call).ToString(), widths) << call;
    }
}

TEST_F(LuaBindingTest, MisuseIsALuaErrorThatSaysWhatIsWrong) {
    // Counts and positions include the object before the colon: `gadget:Add()` passes one
    // argument, `gadget:Add(1, 2)` passes three, and the first number after the object is argument
    // #2. `gadget:Apply(1)` fails because no filter has been set, and `register` is the name that
    // the method's mark gives it in place of `Register`.
    const std::pair<std::string, std::string> cases[] = {
        {"gadget:Add()", "no overload for method takes '1' arguments"},
        {"gadget:Add({})", "bad argument #2 (number expected, got table)"},
        {"gadget.Add(io.stdout, 1)", "bad argument #1 (Testing.Gadget expected, got userdata)"},
        {"gadget.transform:IsChildOf(gadget)",
         "bad argument #2 (Engine.Transform expected, got Testing.Gadget)"},
        {"Testing.Gadget.Widths(1, 2, 3, true)", "bad argument #4 (number expected, got boolean)"},
        {"gadget:Describe(true)", "invalid arguments to method: Testing.Gadget.Describe"},
        {"Engine.Vector3.New(1)", "invalid arguments to ctor method: Engine.Vector3.New"},
        {"return Testing.Gadget.Speed", "attempt to index Speed on a nil value"},
        {"gadget.Speed = {}", "bad argument #2 (number expected, got table)"},
        {"gadget:Add(1, 2)", "no overload for method takes '3' arguments"},
        {"gadget.Rang = print", "The event 'Testing.Gadget.Rang' can only appear on the left hand side"},
        {"gadget.InstanceId = 1", "InstanceId is read-only"},
        {"gadget.Sped = 1", "Testing.Gadget.Sped is not a variable"},
        {"return gadget.Sockets[0]", "out of range"},
        {"gadget:Apply(1)", "not set to an object"},
        {"gadget:register()", "no room"},
        {"local function again() gadget:Run(again) end; again()", "stack overflow"},
        // A method called with '.' where ':' was meant, whichever way its arguments are checked.
        {"gadget.Add(1)", "Testing.Gadget.Add called with '.': did you mean obj:Add(...)?"},
        {"gadget.Add(1, 2)", "Testing.Gadget.Add called with '.': did you mean obj:Add(...)?"},
        {"gadget.Describe('text')",
         "Testing.Gadget.Describe called with '.': did you mean obj:Describe(...)?"},
        {"Testing.Gadget.Ring(3)", "Testing.Gadget.Ring called with '.': did you mean obj:Ring(...)?"},
    };
    for (const auto& [source, complaint] : cases) {
        EXPECT_THAT(ErrorOf(source), HasSubstr(complaint)) << source;
    }
    // Like Lua's own errors, each names the script's file and line first.
    const Value error =
        lua->DoString("\nreturn select(2, pcall(function() gadget:Add() end))", "ui/menu.lua").at(0);
    EXPECT_THAT(error.ToString(), testing::StartsWith("ui/menu.lua:2: no overload for method takes"));
}

TEST_F(LuaBindingTest, AMissingMemberReadsAsNilAndIsWarnedOfOnceALineWithTheClosestRealOne) {
    lua->Binder().WarnOfMissingMembers(true);
    const std::pair<std::string, std::string> cases[] = {
        {"gadget.speed", "Testing.Gadget has no member 'speed'; did you mean 'Speed'?"},
        {"gadget.gameObject", "Testing.Gadget has no member 'gameObject'; did you mean 'sceneObject'?"},
        {"gadget.transform.parent", "Engine.Transform has no member 'parent'; did you mean 'Parent'?"},
        {"gadget.zzzzzz", "Testing.Gadget has no member 'zzzzzz'"},
    };
    for (const auto& [read, warning] : cases) {
        // Leaves only this case's warnings in the list, which the exact match below and the look
        // at `front` after the loop rely on.
        messages.clear();
        // The loop reads the member three times on one line, yet a single message is expected.
        EXPECT_TRUE(
            lua->DoString("for _ = 1, 3 do Seen = " + read + " end\nreturn Seen", "menu.lua").at(0).IsNil());
        EXPECT_THAT(messages, testing::ElementsAre("menu.lua:1: " + warning)) << read;
    }
    EXPECT_THAT(messages.front(), testing::Not(HasSubstr("did you mean")));

    // Tables and host objects that answer the name stay quiet, and so does all of it once warnings are off.
    messages.clear();
    // Lua evaluates all three expressions although only the first has a variable to go to, so each
    // of the reads does happen.
    lua->DoString("local t = {} local x = t.parent, gadget.Speed, Testing.Gadget.Nothing");
    lua->Binder().WarnOfMissingMembers(false);
    lua->DoString("local x = gadget.speed");
    EXPECT_THAT(messages, testing::IsEmpty());
}

TEST_F(LuaBindingTest, ALuaErrorKeepsItsPlaceOnTheWayThroughTheHost) {
    // The module is required as `ui.menu`, but the loader is asked for `ui/menu`, and that form is
    // also what the messages name.
    lua->Loader = [](const std::string& name) {
        return name == "ui/menu"
                   ? std::optional(ToBytes("local function deep()\nerror('boom') end\ngadget:Run(deep)"))
                   : std::nullopt;
    };
    try {
        lua->Require("ui.menu");
        FAIL();
    } catch (const LuaException& error) {
        EXPECT_STREQ(error.what(), "ui/menu.lua:2: boom");
        EXPECT_THAT(error.StackTrace(), HasSubstr("ui/menu.lua:2:"));
    }
}

TEST_F(LuaBindingTest, ACoroutineThatCatchesAFailingCallbackOfTheHostYieldsOnSoundly) {
    // Each round makes one callback fail inside `pcall` and another succeed, then yields, so
    // trouble left behind by the failure would meet the next yield or resume. The second callback
    // also records which coroutine it runs in, and that must be the one that called the host.
    const std::vector<Value> results = lua->DoString(R"(
        local co = coroutine.create(function()
            local errors, inside = {}, {}
            for round = 1, 300 do
                local ok, message = pcall(function()
                    gadget:Run(function() error("handler " .. round) end)
                end)
                errors[#errors + 1] = not ok and message or "no error"
                gadget:Run(function() inside[#inside + 1] = coroutine.running() end)
                coroutine.yield(round)
            end
            return errors[1], errors[300], inside[300]
        end)
        local rounds = 0
        while true do
            local ok, first, last, inside = coroutine.resume(co)
            if not ok then return "failed: " .. tostring(first) end
            if coroutine.status(co) == "dead" then return first, last, inside == co, rounds end
            rounds = rounds + 1
        end
    )");
    // If a resume fails, the chunk returns a single text that starts with "failed: ", so the size
    // check stops the test and prints it.
    ASSERT_EQ(results.size(), 4u) << results.at(0).ToString();
    EXPECT_THAT(results[0].ToString(), HasSubstr("handler 1"));
    EXPECT_THAT(results[1].ToString(), HasSubstr("handler 300"));
    EXPECT_TRUE(results[2].AsBool());
    // The first 300 resumes end at a yield and are counted; the 301st lets the coroutine finish
    // and returns before the count goes up.
    EXPECT_EQ(results[3].AsNumber(), 300);
}

TEST_F(LuaBindingTest, ADestroyedObjectPushesAsNilAndLuaLetsGoOfWhatItDrops) {
    // Watches without owning, so the last line can tell whether the gadget has gone. `Partner`
    // makes the gadget refer to itself, and it is expected to go all the same.
    const Weak<Gadget> watched = gadget;
    lua->DoString("owner = gadget.sceneObject; place = owner.transform; gadget.Partner = gadget; "
                  "Engine.EngineObject.DestroyImmediate(owner)");
    // The variable `gadget` still holds its old value and answers for its members, but the same
    // object read anew from `Partner` arrives as nil.
    EXPECT_EQ(Evaluate("gadget.IsDestroyed and gadget.Count == 0 and gadget.Partner == nil"), true);
    EXPECT_THAT(ErrorOf("owner:SetActive(true)"), HasSubstr("destroyed Engine.SceneObject"));
    EXPECT_THAT(ErrorOf("Engine.SceneObject.New('Other').transform:IsChildOf(place)"),
                HasSubstr("bad argument #2 (Engine.Transform expected, got destroyed Engine.Transform)"));

    // The fixture's reference and the VM's global both have to be dropped before the collection,
    // since either one would keep the gadget.
    gadget = nullptr;
    lua->DoString("gadget = nil");
    lua->CollectGarbage();
    RunFrames();
    EXPECT_EQ(watched.StoredObject(), nullptr);
}

TEST_F(LuaBindingTest, HandlesShareAReferenceAndGoInertWhenTheVmClosesUnderThem) {
    lua->DoString("function f() gadget:Ring(1); return 5 end");
    const auto function = Evaluate("f").AsObject<LuaFunction>();
    const auto twin = Evaluate("f").AsObject<LuaFunction>();
    EXPECT_EQ(function->Reference(), twin->Reference());
    // Giving up one of two handles that share a reference must leave the other usable, as the call
    // below shows.
    twin->Dispose();

    // Runs inside `f`, by way of `gadget:Ring(1)`, and closes the VM that is executing it. The
    // exchange first puts a new VM in `lua`, which the fixture's destructor will close.
    gadget->Rang += [this](int) { std::exchange(lua, New<LuaState>())->Close(); };
    // The call under way still finishes and delivers its 5; only later calls find the handle dead,
    // answer 0 and leave a message.
    EXPECT_EQ(function->Call<int>(), 5);
    EXPECT_FALSE(function->IsAlive());
    EXPECT_EQ(function->Call<int>(), 0);
    EXPECT_THAT(messages, ElementsAre(HasSubstr("VM closed")));
}

using LuaBindingThreads = LuaBindingTest;

TEST_F(LuaBindingThreads, ACallbackFromAWorkerRunsAndIsReleasedOnTheMainThread) {
    // Taken before the callback exists, so the last check can show that its reference was given
    // back.
    const int references = lua->ReferenceCount();
    auto callback = Evaluate("function(n) got = n end").As<Delegate<void(int)>>();
    // The delegate is moved into the thread, so the main thread keeps no copy. After `join` the
    // worker has made its call, yet `got` is still nil, because the function waits for the main
    // thread's frames.
    std::jthread([callback = std::move(callback)] { callback(4); }).join();
    EXPECT_TRUE(Evaluate("got").IsNil());
    RunFrames();
    EXPECT_EQ(Evaluate("got"), 4);
    EXPECT_EQ(lua->ReferenceCount(), references);
}

TEST_F(LuaBindingThreads, VmsOnTwoThreadsReadAndWriteRecordFieldsAtOnce) {
    const std::string loop = R"lua(
        local v, sum = Engine.Vector3.New(0, 0, 0), 0
        for i = 1, 20000 do v.x = i sum = sum + v.x end
        return sum
    )lua";
    // Declared after `loop`, which it uses by reference, and joined by its destructor at the end
    // of the test, before `loop` goes away. Each thread works in a VM of its own. The sum is 20000
    // * 20001 / 2 = 200010000, and every term is exact in a float field.
    std::jthread worker([&] {
        const Ref<LuaState> own = New<LuaState>();
        own->Binder().Export(TypeOf<Vector3>());
        EXPECT_EQ(own->DoString(loop).at(0), 200010000);
        own->Close();
    });
    EXPECT_EQ(lua->DoString(loop).at(0), 200010000);
}

TEST_F(LuaBindingTest, CallsAndPropertyReadsAllocateNothing) {
    const std::string loop = R"lua(function()
        local transform, owner = gadget.transform, gadget.sceneObject
        for i = 1, 20 do
            gadget:Add(gadget.Speed + 1)
            transform:SetSiblingIndex(owner.Layer)
        end
    end)lua";
    const auto work = Evaluate(loop).AsObject<LuaFunction>();
    // Turns the compiler off for the whole VM, so that no compiling falls into the measured call.
    lua->DoString("jit.off()");
    // A first call outside the count, so that anything set up on first use is already there.
    work->Call();
    EXPECT_EQ(CountAllocations([&] { work->Call(); }), 0);
    // `Speed` is 0, so each of the 20 steps adds 1. The two calls make 40, which also shows that
    // the measured work really ran.
    EXPECT_EQ(gadget->Count, 40);
}

} // namespace
} // namespace Testing
