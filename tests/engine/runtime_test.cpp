/*
 * Checks the runtime layer under the scenes: delegates, events, references, formatting, text,
 * numbers, shared libraries, the console and the settings store, then the registry generator as a
 * separate program. Most tests call the runtime directly, while those on RuntimeTest use the
 * fixture's frames, messages, errors and scratch folder. The generator tests write small headers
 * to a scratch folder, run the program over them and compare its exit code, its output or its
 * depfile.
 */
#include "host/key_value_store.h"
#include "runtime/date_time.h"
#include "runtime/format.h"
#include "runtime/numbers.h"
#include "runtime/shared_library.h"
#include "runtime/text.h"
#include "support/engine_test.h"

#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;
using RuntimeTest = EngineTest;

struct Counter : Object {
    int count = 0;
    void Increase() { ++count; }
    void Decrease() { --count; }
};

TEST(Delegates, AreEqualByTargetAndMethodAndClosuresOnlyToTheirCopies) {
    const auto one = New<Counter>();
    const auto other = New<Counter>();
    const Action increase(one.Get(), &Counter::Increase);
    EXPECT_EQ(increase, Action(one.Get(), &Counter::Increase));
    EXPECT_NE(increase, Action(one.Get(), &Counter::Decrease));
    EXPECT_NE(increase, Action(other.Get(), &Counter::Increase));
    EXPECT_EQ(increase.Target(), one);

    // A lambda has no equality of its own, so two closures are equal only when one Action was
    // copied from the other. Wrapping the same lambda a second time makes a different one.
    const auto lambda = [] {};
    const Action closure = lambda;
    EXPECT_EQ(closure, Action(closure));
    EXPECT_NE(closure, Action(lambda));
    EXPECT_THROW(Action()(), NullReferenceError);
}

TEST(Events, CallTheListenersThatWereThereWhenRaised) {
    Event<void(std::string)> event;
    std::vector<std::string> calls;
    // The first listener moves its text away and clears the event while it is being raised. The
    // second must still be called, and with the whole text, so neither the list nor the argument
    // may be shared with the first. The clearing shows only in the next raise, which adds nothing
    // to `calls`.
    event += [&](std::string text) {
        calls.push_back(std::move(text));
        event.Clear();
    };
    event += [&](std::string text) { calls.push_back(std::move(text)); };
    event("a text too long to be stored in line");
    event("unheard");
    EXPECT_THAT(calls, ElementsAre("a text too long to be stored in line", calls[0]));
}

TEST(ReferenceThreads, LockingRacesSafelyWithTheLastRelease) {
    for (int round = 0; round < 200; ++round) {
        auto owner = New<Counter>();
        const Weak<Counter> weak = owner;
        std::jthread locker([weak] {
            // Each pass takes a strong reference and drops it again, so the last release may fall
            // on either thread. The loop ends once Lock finds the object gone.
            while (const Ref<Counter> locked = weak.Lock()) {
                EXPECT_EQ(locked->count, 0);
                std::this_thread::yield();
            }
        });
        owner = nullptr;
        // Join before testing `weak`: until the worker has ended, its own reference may still keep
        // the counter alive.
        locker.join();
        EXPECT_THROW(weak->Increase(), NullReferenceError);
    }
}

TEST(Formatter, ReadsPlacesAndPatterns) {
    // Each row is a format, its one value and the expected text. 0.5 as F0 gives 1, so halves
    // round away from zero, not to the even digit. 9.96 carries into a new place and becomes 10.0,
    // and -0.04 loses its sign once it rounds to zero. D3 counts digits without the sign, so -5
    // becomes -005. X8 shows -2 as its 32-bit two's complement. In "{{{0,4}}}" the doubled braces
    // stand for single ones around a field that "True" fills exactly.
    const std::tuple<std::string_view, Value, std::string_view> cases[] = {
        {"{0:#0.00}", 3.14159f, "3.14"},
        {"{0:#.000}", 0.25, ".250"},
        {"{0:00}", 7, "07"},
        {"{0:00.00}", 2.345f, "02.35"},
        {"{0:0.##}", 1.5, "1.5"},
        {"{0:0.0}", 9.96, "10.0"},
        {"{0:F1}", -0.04, "0.0"},
        {"{0:F0}", 0.5, "1"},
        {"{0:N0}", -1234567, "-1,234,567"},
        {"{0:X8}", -2, "FFFFFFFE"},
        {"{0:x2}", 10, "0a"},
        {"{0:D3}", -5, "-005"},
        {"{0:0.0%}", 0.256, "25.6%"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 300010.0, "300010"},
        {"{{{0,4}}}", true, "{True}"},
        {"{0,-3}|", "骰", "骰  |"},
        {"[{0}]", nullptr, "[]"},
        {"{0}", LogType::Warning, "Warning"},
        {"{0:yyyy_MM_dd H:mm}", Value::From(DateTime(2024, 2, 29, 7, 5)), "2024_02_29 7:05"},
    };
    for (const auto& [format, value, expected] : cases) {
        EXPECT_EQ(FormatValues(format, {&value, 1}), expected) << format;
    }

    const Value one = 1;
    // Only index 0 has a value here, so "{1}" is refused like a broken brace. The huge width has
    // to fail instead of being padded out.
    for (const char* malformed : {"{1}", "{", "}", "{x}", "{0,999999999}"}) {
        EXPECT_THROW(FormatValues(malformed, {&one, 1}), FormatError) << malformed;
    }
}

TEST(Text, CountsAndCutsInUtf16Units) {
    // The letter and the first symbol take one UTF-16 unit each and the die takes a surrogate
    // pair, which makes 1 + 1 + 2 = 4.
    EXPECT_EQ(Utf16::Length("a骰🎲"), 4);
    EXPECT_EQ(Utf16::Substring("a骰🎲", 1, 3), "骰🎲");
    // One unit is half of the pair, which has no UTF-8 form of its own, so U+FFFD takes its place.
    EXPECT_EQ(Utf16::Left("🎲", 1), "\uFFFD");
    // The sequence breaks off after two of its three bytes, and each of the two becomes a
    // replacement character.
    EXPECT_EQ(Utf16::FromUtf8("\xE9\xAA"), u"\uFFFD\uFFFD");
    // Two units from index 2 would end at 4, past the length of 3. The range is refused, not
    // shortened.
    EXPECT_THROW(Utf16::Substring("abc", 2, 2), RangeError);
}

TEST(Numbers, HaveDefinedResultsAtTheirLimits) {
    constexpr int Lowest = std::numeric_limits<int>::min();
    EXPECT_EQ(TruncateTo(std::nan("")), 0);
    EXPECT_EQ(TruncateTo(-1e30), Lowest);
    // The true quotient, 2147483648, is one more than an int can hold, so the result wraps round
    // to the lowest int.
    EXPECT_EQ(Divide(Lowest, -1), Lowest);
    EXPECT_THROW(Divide(1, 0), RangeError);
    EXPECT_EQ(Value(2.5).As<int>(), 2);
    // A 16-bit integer ends at 32767. A value that does not fit throws here, whereas TruncateTo
    // above settles for the nearest limit.
    EXPECT_THROW(Value(70000).As<std::int16_t>(), RangeError);
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621355968000000000);
    // A default DateTime lies at the start of the range, so there is no day before it.
    EXPECT_THROW(DateTime().AddDays(-1), RangeError);
}

TEST(SharedLibraries, FindTheirFunctionsAndNameWhatIsMissing) {
    const SharedLibrary maths("libm.so.6", "The maths library");
    double (*cosine)(double) = nullptr;
    // Resolve fills in the pointer it is given, so the declared type of `cosine` has to match the
    // C function's signature.
    maths.Resolve("cos", cosine);
    EXPECT_DOUBLE_EQ(cosine(0), 1);

    EXPECT_THAT([&] { maths.Resolve("no_such_function", cosine); },
                ThrowsMessage<IoError>(StrEq("The maths library libm.so.6 has no no_such_function.")));
    // Only the start of the message is compared; what follows the colon is left open.
    EXPECT_THAT([] { SharedLibrary("libno-such-library.so.1", "The missing library"); },
                ThrowsMessage<IoError>(StartsWith("The missing library cannot be opened: ")));
}

TEST_F(RuntimeTest, ConsoleRaisesAWorkersMessageOnTheMainThread) {
    // Joining first means that the message has been logged before the check below, so an empty
    // list shows that it is waiting for a frame and not that the worker is late.
    std::jthread([] { Console::Log("from a worker"); }).join();
    EXPECT_TRUE(messages.empty());
    RunFrames();
    EXPECT_THAT(messages, ElementsAre("from a worker"));
}

TEST_F(RuntimeTest, SettingsComeBackFromTheirFileAndADamagedOneStartsEmpty) {
    KeyValueStore::SetInt("level", 3);
    KeyValueStore::SetFloat("volume", 1);
    KeyValueStore::SetString("token", "\xFF\xFE");
    // Closing the store makes the reads below load the file again instead of answering from
    // memory.
    KeyValueStore::Close();
    EXPECT_EQ(KeyValueStore::GetInt("level"), 3);
    EXPECT_EQ(KeyValueStore::GetFloat("volume"), 1);
    // These bytes are not valid UTF-8, yet the string has to come back byte for byte.
    EXPECT_EQ(KeyValueStore::GetString("token"), "\xFF\xFE");
    // "volume" was stored as a float, so asking for an int yields the fallback and not a converted
    // 1.
    EXPECT_EQ(KeyValueStore::GetInt("volume", -1), -1);

    // The store has to be closed before its file is replaced, so that HasKey opens the new
    // content. Damage costs one logged error and leaves the store without keys, but does not
    // throw.
    KeyValueStore::Close();
    WriteFile(scratch / "data/settings.cbor", "\xA5\x01");
    EXPECT_FALSE(KeyValueStore::HasKey("level"));
    EXPECT_EQ(TakeErrors().size(), 1);

    // Arrays nested within each other a million deep are refused, not followed down the stack.
    KeyValueStore::Close();
    WriteFile(scratch / "data/settings.cbor", std::string(1'000'000, '\x81'));
    EXPECT_FALSE(KeyValueStore::HasKey("level"));
    EXPECT_EQ(TakeErrors().size(), 1);
}

/// Runs the registry generator over one header of the folder, writing its registration beside it, and with
/// `flags` before the rest.
CommandResult RunRegistryGenerator(const ScratchFolder& folder, const std::string& header,
                                   const std::string& flags = "") {
    // Nothing separates `flags` from the folder that follows, so flags that are not empty must end
    // with a space. The output is named after the whole header: shapes/outer.h gives
    // shapes/outer.h.cpp.
    return RunCommand(Format("{0}/bin/zqreflect {1}{2} {3} {2}/{3}.cpp -I{4}/engine", BuildFolder().string(),
                             flags, folder.Path().string(), header, SourceFolder().string()));
}

/// Runs the registry generator over `header`, with `source`, and expects it to fail with each of `refused` in
/// its output and none of `fine`.
void ExpectRefused(const std::string& header, const std::string& source,
                   std::initializer_list<std::string_view> refused,
                   std::initializer_list<std::string_view> fine) {
    const ScratchFolder folder;
    WriteFile(folder / header, "#include \"reflect/markers.h\"\n" + source);
    const CommandResult result = RunRegistryGenerator(folder, header);
    EXPECT_NE(result.exitCode, 0);
    for (const std::string_view text : refused) {
        EXPECT_THAT(result.output, testing::HasSubstr(std::string(text)));
    }
    for (const std::string_view text : fine) {
        EXPECT_THAT(result.output, testing::Not(testing::HasSubstr(std::string(text))));
    }
}

TEST(RegistryGenerator, RefusesAMemberThatScriptsCannotUseWithItsFileAndLine) {
    ExpectRefused("bad.h",
                  "struct ZQ_CLASS Bad {\n"
                  "    ZQ_NATIVE int* Fine();\n"
                  "    int* Broken();\n"
                  "};\n",
                  {"bad.h:4: error: 'Broken' cannot be registered"}, {"Fine"});
}

// `Named` and `Forgetful` share the template but differ in one `using`, for `Get`. The error gives
// the line where the template declares the member and names the class that has to add the `using`.
// `Hidden` is marked ZQ_NATIVE and raises no complaint.
TEST(RegistryGenerator, RefusesAMemberOfATemplateBaseThatTheClassDoesNotName) {
    // `Size` is reached through Root, and `Named` names what it takes.
    ExpectRefused(
        "kinds.h",
        "struct ZQ_CLASS Root { virtual ~Root(); virtual int Size() const; };\n"
        "template <class T>\n"
        "struct Holder : Root {\n"
        "    T value{};\n"
        "    int Size() const override;\n"
        "    ZQ_NATIVE void Hidden();\n"
        "    T Get() const;\n"
        "};\n"
        "struct ZQ_CLASS Named : Holder<int> {\n"
        "    using Holder::value;\n"
        "    using Holder::Get;\n"
        "};\n"
        "struct ZQ_CLASS Forgetful : Holder<float> {\n"
        "    using Holder::value;\n"
        "};\n",
        {"kinds.h:8: error: 'Get' cannot be registered: it lies in the template Holder; name it with "
         "`using` in Forgetful"},
        {"in Named", "'Size'", "'Hidden'"});
}

TEST(RegistryGenerator, RefusesALeafThatAnOverrideCouldBypass) {
    ExpectRefused(
        "moves.h",
        "struct ZQ_CLASS Mover { virtual ~Mover(); ZQ_LEAF virtual void Move(int steps); };\n"
        "struct ZQ_CLASS Careful : Mover { ZQ_NATIVE ZQ_LEAF void Move(int steps) override; };\n"
        "struct ZQ_CLASS Chatty : Mover {\n"
        "    ZQ_NATIVE void Move(int steps) override;\n"
        "    ZQ_LEAF_FORM(StepQuietly) virtual void Step();\n"
        "    ZQ_LEAF_FORM(TurnQuietly) void Turn();\n"
        "    ZQ_NATIVE bool StepQuietly();\n"
        "    ZQ_NATIVE bool TurnQuietly();\n"
        "};\n",
        {"moves.h:5: error: 'Move' overrides a leaf member",
         "moves.h:6: error: 'Step' cannot be registered: a method with a leaf form is no leaf itself, "
         "and not virtual"},
        {"moves.h:2:", "moves.h:3:", "moves.h:7:"});
}

TEST(RegistryGenerator, NamesEveryProjectHeaderThatTheRegistrationWasReadFromInItsDepfile) {
    const ScratchFolder folder;
    WriteFiles(folder.Path(), {{"shapes/inner.h", "#pragma once\nstruct Inner {};\n"},
                               {"shapes/outer.h", "#pragma once\n"
                                                  "#include \"inner.h\"\n"
                                                  "#include \"reflect/markers.h\"\n"
                                                  "#include <vector>\n"
                                                  "struct ZQ_CLASS Outer {\n"
                                                  "    int Count() const;\n"
                                                  "};\n"},
                               {"plain.h", "#include \"shapes/inner.h\"\n"}});
    // Runs the generator over one header and returns the depfile it wrote, which lies beside the
    // header with ".d" added to its name.
    const auto generate = [&](const std::string& header) {
        const CommandResult result =
            RunRegistryGenerator(folder, header, "--depfile " + (folder / (header + ".d")).string() + " ");
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return ReadFile(folder / (header + ".d"));
    };

    // The header first, then what it includes, system headers left out.
    EXPECT_EQ(generate("shapes/outer.h"),
              Format("{0}: \\\n  {1} \\\n  {2} \\\n  {3}\n", (folder / "shapes/outer.h.cpp").string(),
                     (folder / "shapes/outer.h").string(), (folder / "shapes/inner.h").string(),
                     (SourceFolder() / "engine/reflect/markers.h").string()));

    // A header with nothing to register is not parsed, so only its own edits matter.
    EXPECT_EQ(generate("plain.h"),
              Format("{0}: \\\n  {1}\n", (folder / "plain.h.cpp").string(), (folder / "plain.h").string()));
}

} // namespace
} // namespace Testing
