/*
 * Calls classes of the Java library from C++ through JavaObject, and lets Java call back into C++
 * through JavaProxy. The C++ types of the arguments and of the result choose the Java method, and
 * failures on either side cross over as exceptions. Further tests cover the attaching of threads,
 * the release of references and a VM that cannot start.
 */
#include "java/java_proxy.h"
#include "runtime/main_thread.h"
#include "support/java_test.h"

#include <atomic>
#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using testing::HasSubstr;
using JavaObjectTest = JavaTest;

Ref<JavaObject> Class(const std::string& name) {
    return JavaObject::ForClass(name);
}

// The template argument names the result type and the C++ argument types the parameters, so an
// `int64_t` means Java's long and an `int32_t` its int. The two calls of Math.max reach different
// overloads in this way.
TEST_F(JavaObjectTest, CallsStaticMethodsOfEachResultTypeBySignatureFromTheArguments) {
    EXPECT_EQ(Class("java.lang.Integer")->CallStatic<std::int32_t>("parseInt", {std::string("-42")}), -42);
    // Takes the class name with slashes as well as with dots. The number is 2 to the 33rd, which a
    // result cut to 32 bits would turn into 0.
    EXPECT_EQ(Class("java/lang/Long")->CallStatic<std::int64_t>("parseLong", {std::string("8589934592")}),
              8'589'934'592);
    EXPECT_EQ(
        Class("java.lang.Math")->CallStatic<std::int64_t>("max", {std::int64_t{1} << 40, std::int64_t{2}}),
        std::int64_t{1} << 40);
    EXPECT_EQ(Class("java.lang.Math")->CallStatic<std::int32_t>("max", {std::int32_t{3}, std::int32_t{9}}),
              9);
    EXPECT_EQ(Class("java.lang.Short")->CallStatic<std::int16_t>("reverseBytes", {std::int16_t{0x0102}}),
              0x0201);
    EXPECT_FLOAT_EQ(Class("java.lang.Float")->CallStatic<float>("parseFloat", {std::string("2.5")}), 2.5f);
    EXPECT_DOUBLE_EQ(Class("java.lang.Math")->CallStatic<double>("sqrt", {2.25}), 1.5);
    EXPECT_TRUE(Class("java.lang.Boolean")->CallStatic<bool>("parseBoolean", {std::string("TRUE")}));
    EXPECT_EQ(Class("java.lang.String")->CallStatic<std::string>("valueOf", {true}), "true");
    // A null fits any reference parameter.
    EXPECT_TRUE(Class("java.util.Objects")->CallStatic<bool>("isNull", {nullptr}));
    EXPECT_EQ(Class("java.util.Objects")->CallStatic<std::string>("toString", {nullptr}), "null");
}

// The arguments need not match the declared types exactly: a string goes to `add(Object)`, and a
// list to the constructor that takes a Collection.
TEST_F(JavaObjectTest, MakesObjectsAndCallsTheirMethodsWithObjectsOfSubclasses) {
    const auto list = JavaObject::Create("java.util.ArrayList");
    EXPECT_TRUE(list->Call<bool>("add", {std::string("one")}));
    EXPECT_TRUE(list->Call<bool>("add", {nullptr}));
    EXPECT_EQ(list->Call<std::int32_t>("size"), 2);
    EXPECT_EQ(list->Call<std::string>("get", {std::int32_t{0}}), "one");
    // A null element comes back as a null reference, not as an object that wraps null.
    EXPECT_EQ(list->Call<Ref<JavaObject>>("get", {std::int32_t{1}}), nullptr);
    EXPECT_EQ(list->ClassName(), "java.util.ArrayList");
    EXPECT_EQ(list->ToString(), "[one, null]");

    const auto copy = JavaObject::Create("java.util.ArrayList", {list});
    // The copy is another Java object with equal elements, so SameAs goes by Java's `equals` and
    // not by identity; equal lists also have equal hash codes.
    EXPECT_TRUE(copy->SameAs(*list));
    EXPECT_EQ(copy->Hash(), list->Hash());
    // A call without a result takes a method of any result.
    list->Call("clear");
    // `add` returns a boolean in Java, which is dropped here.
    list->Call("add", {std::string("again")});
    EXPECT_EQ(list->Call<std::int32_t>("size"), 1);
}

TEST_F(JavaObjectTest, ReadsAndWritesFields) {
    const auto point = JavaObject::Create("java.awt.Point", {std::int32_t{3}, std::int32_t{4}});
    EXPECT_EQ(point->Get<std::int32_t>("x"), 3);
    point->Set<std::int32_t>("y", 40);
    // Reads the field back through a Java method, which shows that the write reached the object
    // itself. `getY` returns a double although the field is an int.
    EXPECT_EQ(point->Call<double>("getY"), 40.0);
    EXPECT_EQ(Class("java.lang.Integer")->GetStatic<std::int32_t>("MAX_VALUE"), 2'147'483'647);
    EXPECT_EQ(Class("java.lang.Long")->GetStatic<std::int64_t>("MIN_VALUE"), INT64_MIN);
    EXPECT_NE(Class("java.lang.System")->GetStatic<Ref<JavaObject>>("out"), nullptr);
    // The field exists but is an int, so asking for it as text fails just as asking for the
    // missing field `z` does.
    EXPECT_THROW(point->Get<std::string>("x"), JavaError);
    EXPECT_THROW(point->Get<std::int32_t>("z"), JavaError);
}

TEST_F(JavaObjectTest, KeepsTextBeyondTheFirstPlane) {
    const std::string text = "dice \xF0\x9F\x8E\xB2 é 骰子";
    const auto builder = JavaObject::Create("java.lang.StringBuilder", {text});
    // Java counts UTF-16 units: 5 for "dice ", 2 for the die as a surrogate pair, 1 each for the
    // space, "é" and the next space, and 2 for the last two characters, 12 in all.
    EXPECT_EQ(builder->Call<std::int32_t>("length"), 12);
    EXPECT_EQ(builder->ToString(), text);
    // Java's `reverse` keeps a surrogate pair in order, so the die must come back as the same four
    // bytes.
    EXPECT_EQ(builder->Call<Ref<JavaObject>>("reverse")->ToString(), "子骰 é \xF0\x9F\x8E\xB2 ecid");
}

// First an exception that Java throws, then a method that is not found before any Java code runs,
// then a class that does not exist. All three arrive as JavaError.
TEST_F(JavaObjectTest, TurnsJavaExceptionsAndMissingMembersIntoErrors) {
    try {
        Class("java.lang.Integer")->CallStatic<std::int32_t>("parseInt", {std::string("six")});
        FAIL() << "no error";
    } catch (const JavaError& error) {
        EXPECT_THAT(error.what(), HasSubstr("java.lang.NumberFormatException: For input string: \"six\""));
        EXPECT_THAT(error.StackTrace(), HasSubstr("at java.base/java.lang.Integer.parseInt"));
    }
    try {
        // A 64-bit argument asks for `parseInt(long)`, which Java does not have; the number is not
        // narrowed to fit another overload, and the message names the signature looked for.
        Class("java.lang.Integer")->CallStatic<std::int32_t>("parseInt", {std::int64_t{1}});
        FAIL() << "no error";
    } catch (const JavaError& error) {
        EXPECT_STREQ(error.what(), "no static method java.lang.Integer.parseInt(long) in Java");
    }
    EXPECT_THROW(Class("no.such.Thing"), JavaError);
    // The VM is still sound afterwards.
    EXPECT_EQ(Class("java.lang.Integer")->CallStatic<std::int32_t>("parseInt", {std::string("6")}), 6);
}

TEST_F(JavaObjectTest, AttachesEachCallingThreadAndDetachesOnlyWhatItAttached) {
    ASSERT_TRUE(JavaVm::Start());
    const auto integer = Class("java.lang.Integer");
    // The starting values are the opposite of what is expected, so they cannot pass for a result.
    // Both are read only after `join`, which makes the thread's writes visible here.
    std::int32_t answer = 0;
    bool attachedAfter = true;
    std::thread([&] {
        // The thread is unknown to the VM, so the call attaches it and detaches it again before it
        // returns.
        answer = integer->CallStatic<std::int32_t>("parseInt", {std::string("7")});
        attachedAfter = JavaVm::IsCurrentThreadAttached();
    }).join();
    EXPECT_EQ(answer, 7);
    EXPECT_FALSE(attachedAfter);

    std::thread([&] {
        // Here the thread attached itself first. The call must leave that as it is, and the thread
        // has to detach itself before it ends.
        JavaVm::AttachCurrentThread();
        answer = integer->CallStatic<std::int32_t>("parseInt", {std::string("8")});
        attachedAfter = JavaVm::IsCurrentThreadAttached();
        JavaVm::DetachCurrentThread();
    }).join();
    EXPECT_EQ(answer, 8);
    EXPECT_TRUE(attachedAfter);
}

// JNI promises room for only 16 local references unless more is asked for, and on an attached
// native thread they are not freed by a return to Java. Thousands of calls in one loop would pile
// them up if each call did not release its own.
TEST_F(JavaObjectTest, LeavesNoLocalReferencesBehind) {
    const auto list = JavaObject::Create("java.util.ArrayList");
    for (int i = 0; i < 5000; ++i) {
        list->Call("add", {std::to_string(i)});
        ASSERT_NE(list->Call<Ref<JavaObject>>("get", {std::int32_t{i}}), nullptr);
    }
    EXPECT_EQ(list->Call<std::int32_t>("size"), 5000);
}

/// Counts the calls that Java makes on a Runnable, from the thread that Java runs.
struct CountingRunnable : JavaProxy {
    CountingRunnable() : JavaProxy("java.lang.Runnable") {}

    // Runs on the thread that Java started, so the results are kept in atomics for the test's
    // thread to read.
    Ref<JavaObject> Invoke(const std::string& method,
                           const std::vector<Ref<JavaObject>>& arguments) override {
        EXPECT_EQ(method, "run");
        EXPECT_TRUE(arguments.empty());
        onMainThread = MainThread::IsCurrent();
        ++calls;
        // `run` has no result, for which null stands.
        return nullptr;
    }

    std::atomic<int> calls = 0;
    // Starts as true, so false proves that Invoke ran, and on another thread.
    std::atomic<bool> onMainThread = true;
};

/// Orders numbers from the largest down, and fails on a negative one.
struct Descending : JavaProxy {
    Descending() : JavaProxy("java.util.Comparator") {}

    // Java hands over its ints boxed as Integer objects, so they are read with `intValue`, and the
    // answer is boxed again with `valueOf`. For 3 and 9 it is 6, a positive number, which puts 9
    // first.
    Ref<JavaObject> Invoke(const std::string&, const std::vector<Ref<JavaObject>>& arguments) override {
        const auto a = arguments.at(0)->Call<std::int32_t>("intValue");
        const auto b = arguments.at(1)->Call<std::int32_t>("intValue");
        // Besides giving the test its failure, this keeps `b - a` from overflowing, as both
        // numbers are then zero or more.
        if (a < 0 || b < 0) {
            throw ArgumentError("negative");
        }
        return JavaObject::ForClass("java.lang.Integer")->CallStatic<Ref<JavaObject>>("valueOf", {b - a});
    }
};

TEST_F(JavaObjectTest, ImplementsJavaInterfacesOnOurSide) {
    const auto runnable = New<CountingRunnable>();
    const auto thread = JavaObject::Create("java.lang.Thread", {Ref<JavaProxy>(runnable)});
    thread->Call("start");
    // Waits until `run` has returned; without it the count could still be 0 below.
    thread->Call("join");
    EXPECT_EQ(runnable->calls, 1);
    EXPECT_FALSE(runnable->onMainThread);
    const auto instance = runnable->Instance();
    // Asking for the instance twice gives objects that are equal for Java, so Java code can
    // recognise the proxy.
    EXPECT_TRUE(instance->SameAs(*runnable->Instance()));
    EXPECT_THAT(instance->ToString(), HasSubstr("java.lang.Runnable@"));

    const auto list = JavaObject::Create("java.util.ArrayList");
    for (const std::int32_t number : {3, 9, 1}) {
        list->Call("add", {Class("java.lang.Integer")->CallStatic<Ref<JavaObject>>("valueOf", {number})});
    }
    const auto descending = New<Descending>();
    list->Call("sort", {Ref<JavaProxy>(descending)});
    EXPECT_EQ(list->ToString(), "[9, 3, 1]");

    // Our failure reaches Java as an exception, and comes back here as one.
    list->Call("add",
               {Class("java.lang.Integer")->CallStatic<Ref<JavaObject>>("valueOf", {std::int32_t{-1}})});
    try {
        // The error crosses two borders: ArgumentError becomes a RuntimeException inside Java's
        // `sort`, and that leaves the call as a JavaError with the text kept.
        list->Call("sort", {Ref<JavaProxy>(descending)});
        FAIL() << "no error";
    } catch (const JavaError& error) {
        EXPECT_THAT(error.what(), HasSubstr("java.lang.RuntimeException: negative"));
    }
}

// Uses no fixture and needs a process whose VM has not started yet, because options count only
// when a VM is created.
TEST(JavaVmStart, ThatFailsLeavesEveryJavaCallAClearError) {
    JavaVm::AddOption("-Xno-such-option");
    EXPECT_FALSE(JavaVm::Start());
    try {
        // The failed start is remembered: a later call reports it with its error number and does
        // not touch a VM that is not there.
        JavaObject::ForClass("java.lang.Integer");
        FAIL() << "no error";
    } catch (const JavaError& error) {
        EXPECT_STREQ(error.what(), "Java is not available: the Java VM did not start (error -1)");
    }
}

} // namespace
} // namespace Testing
