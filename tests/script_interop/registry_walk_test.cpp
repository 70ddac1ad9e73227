#include "reflect/type_of.h"
#include "scene/component.h"
#include "scene/engine_object.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"
#include "script_interop/registry_description.h"
#include "script_interop/script_test.h"
#include "support/child_body.h"

#include <grp.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>

namespace Testing {
namespace {

using namespace Engine;
namespace fs = std::filesystem;

/// The walk in parts that ctest runs side by side. A class belongs to the first part with a prefix of its
/// full name; the last part, without prefixes, takes every class that no other part took.
struct WalkPart {
    std::string_view name;
    std::vector<std::string_view> prefixes;
};

const std::vector<WalkPart>& WalkParts() {
    static const std::vector<WalkPart> parts = {
        {"Engine", {"Engine.", "Runtime.", "Skeletal."}},
        {"Actions", {"ZqAction."}},
        {"Lua", {"ZqLua.", "ZqPlugins.", "ReflectionRegister", "DelegateFactory"}},
        {"Rest", {}},
    };
    return parts;
}

/// Members that a script may call but whose job is to block, or to do as much work as it asks for.
const std::map<std::string_view, std::string_view>& SkippedMembers() {
    static const std::map<std::string_view, std::string_view> skipped = {
        {"ZqFrame.ProxyThread.wait", "blocks until another thread notifies it"},
        {"ZqAction.CCRepeat.Update", "runs every pass that has elapsed, and a script may ask for 2^32 - 1"},
    };
    return skipped;
}

/// The tests' own probes are not part of what scripts get.
bool IsWalked(const Type& type) {
    return type.IsRegistered() && !type.FullName().starts_with("Testing.") &&
           (type.IsObject() || type.Kind() == TypeKind::Static || type.Kind() == TypeKind::Record);
}

bool Matches(const WalkPart& part, const std::string& fullName) {
    return std::ranges::any_of(part.prefixes,
                               [&fullName](std::string_view prefix) { return fullName.starts_with(prefix); });
}

bool BelongsTo(const WalkPart& part, const Type& type) {
    const std::string name = type.FullName();
    if (!part.prefixes.empty()) {
        return Matches(part, name);
    }
    return std::ranges::none_of(WalkParts(), [&name](const WalkPart& other) { return Matches(other, name); });
}

/// The class as the walking script reads it, with the members that it walks.
std::string DescribeClass(const Type& type) {
    std::string text = "return {name='" + type.FullName() + "',members={";
    for (const Ref<Member>& member : type.Members()) {
        const std::string name = type.FullName() + "." + std::string(member->Name());
        if (!member->IsPublic() || member->Kind() == MemberKind::NestedType ||
            SkippedMembers().contains(name)) {
            continue;
        }
        text += DescribeMember(*member) + ",";
    }
    return text + "}}";
}

/// The object types whose members or parameters the classes name.
std::set<const Type*> NamedTypes(const std::vector<const Type*>& classes) {
    std::set<const Type*> named(classes.begin(), classes.end());
    named.insert(&TypeOf<SceneObject>());
    for (const Type* type : classes) {
        for (const Ref<Member>& member : type->Members()) {
            named.insert(&Unwrapped(member->ValueType()));
            for (const Ref<Method>& overload : member->Overloads()) {
                for (const Parameter& parameter : overload->Parameters()) {
                    named.insert(&Unwrapped(*parameter.type));
                }
            }
        }
    }
    return named;
}

/// The same, destroyed or disposed the way its owner would.
Ref<Object> MakeDestroyed(const Type& type) {
    const Ref<Object> object = MakeInstance(type);
    if (!object) {
        return nullptr;
    }
    try {
        if (const Ref<EngineObject> engineObject = object.As<EngineObject>()) {
            DestroyImmediate(engineObject);
            return object;
        }
        if (CallByName(*object, "Dispose", Value())) {
            return object;
        }
    } catch (const std::exception&) {
    }
    return nullptr;
}

/// Leaves root for an unprivileged user, in a network of its own that has only the loopback address. The
/// scratch folder becomes that user's.
void LeaveRoot(const fs::path& scratch) {
    if (geteuid() != 0) {
        return;
    }
    constexpr uid_t Nobody = 65534;
    ASSERT_EQ(unshare(CLONE_NEWNET), 0) << "no network of its own";
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    ifreq loopback{};
    std::strncpy(loopback.ifr_name, "lo", IFNAMSIZ - 1);
    ASSERT_EQ(ioctl(socket, SIOCGIFFLAGS, &loopback), 0);
    loopback.ifr_flags = static_cast<short>(loopback.ifr_flags | IFF_UP);
    ASSERT_EQ(ioctl(socket, SIOCSIFFLAGS, &loopback), 0);
    close(socket);
    for (const auto& entry : fs::recursive_directory_iterator(scratch)) {
        ASSERT_EQ(lchown(entry.path().c_str(), Nobody, Nobody), 0) << entry.path();
    }
    ASSERT_EQ(chown(scratch.c_str(), Nobody, Nobody), 0);
    ASSERT_EQ(setgroups(0, nullptr), 0);
    ASSERT_EQ(setgid(Nobody), 0);
    ASSERT_EQ(setuid(Nobody), 0);
    ASSERT_NE(geteuid(), 0u);
}

class RegistryWalk : public ScriptTest {};

/// Walks one part of the registry; the tests below start it in a process of its own and read how it ended.
PELINDRA_CHILD_BODY(RegistryWalk, CallEveryMember) {
    const char* partName = std::getenv("PELINDRA_WALK_PART");
    ASSERT_TRUE(partName) << "The parent names the part to walk.";
    const auto part = std::ranges::find(WalkParts(), std::string_view(partName), &WalkPart::name);
    ASSERT_NE(part, WalkParts().end());
    LeaveRoot(scratch.Path());
    for (const char* variable : {"HOME", "TMPDIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        setenv(variable, scratch.Path().c_str(), 1);
    }

    std::vector<const Type*> classes;
    for (const Type* type : Type::All()) {
        if (IsWalked(*type) && BelongsTo(*part, *type)) {
            classes.push_back(type);
        }
    }
    const Ref<LuaTable> live = lua->NewTable();
    const Ref<LuaTable> dead = lua->NewTable();
    const Ref<LuaTable> records = lua->NewTable();
    const std::set<const Type*> named = NamedTypes(classes);
    std::vector<Ref<Object>> made;
    for (const Type* type : named) {
        if (type->Kind() == TypeKind::Record && type->IsRegistered()) {
            records->Set(type->FullName(), DefaultRecord(*type));
        } else if (IsWalked(*type)) {
            if (const Ref<Object> instance = MakeInstance(*type)) {
                made.push_back(instance);
                live->Set(type->FullName(), Value(instance));
            }
            dead->Set(type->FullName(), Value(MakeDestroyed(*type)));
        }
    }
    // An interface or an abstract class takes an object of a class that derives from it.
    for (const Type* type : named) {
        const auto derived = std::ranges::find_if(
            made, [type](const Ref<Object>& instance) { return instance->GetType().IsA(*type); });
        if (IsWalked(*type) && live->Get(type->FullName()).IsNil() && derived != made.end()) {
            live->Set(type->FullName(), Value(*derived));
        }
    }
    DestroyImmediate(Ref<EngineObject>(New<SceneObject>("Gone")));
    const Ref<LuaFunction> walk = lua->Require("registry_walk").AsObject<LuaFunction>();
    ASSERT_TRUE(walk);
    const std::string text = (scratch / "walk/file.txt").string();
    std::int64_t calls = 0;
    std::int64_t answered = 0;
    for (const Type* type : classes) {
        // A walk may destroy what it was given, so each class gets objects of its own.
        live->Set(type->FullName(), Value(MakeInstance(*type)));
        dead->Set(type->FullName(), Value(MakeDestroyed(*type)));
        const Ref<SceneObject> stranger = New<SceneObject>("Stranger");
        const Value wrong = type->IsA(TypeOf<Component>()) ? Value(stranger) : Value(&stranger->transform());
        const Value description = lua->DoString(DescribeClass(*type)).at(0);
        const std::vector<Value> counts =
            walk->Invoke({description, Value(text), Value(live), Value(dead), Value(records), wrong});
        calls += counts.at(0).As<std::int64_t>();
        answered += counts.at(1).As<std::int64_t>();
        RunFrames(4);
    }
    FrameLoop::Shutdown();
    TakeErrors();
    std::fprintf(stderr, "walked %zu classes: %lld calls, %lld answered without an error\n", classes.size(),
                 static_cast<long long>(calls), static_cast<long long>(answered));
}

/// Runs the walk of one part and fails with the end of its output unless it ended well.
void ExpectWalkEndsCleanly(std::string_view part) {
    // Calls that reach Java start a Java VM, which trips leak detection and keeps its own signals.
    const CommandResult result =
        RunCommand("ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1 PELINDRA_WALK_PART=" +
                   std::string(part) + " " + ChildBodies::Naming("CallEveryMember") +
                   " timeout -s KILL 280 " + fs::read_symlink("/proc/self/exe").string());
    const std::string& output = result.output;
    const std::string tail = output.substr(output.size() - std::min<std::size_t>(output.size(), 6000));
    EXPECT_EQ(result.exitCode, 0) << tail;
    EXPECT_NE(output.find("walked "), std::string::npos) << tail;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << tail;
}

TEST(ScriptsCannotCrashTheProcess, ThroughTheEngineClasses) {
    ExpectWalkEndsCleanly("Engine");
}

TEST(ScriptsCannotCrashTheProcess, ThroughTheActionKit) {
    ExpectWalkEndsCleanly("Actions");
}

TEST(ScriptsCannotCrashTheProcess, ThroughTheLuaHostAndItsBinding) {
    ExpectWalkEndsCleanly("Lua");
}

TEST(ScriptsCannotCrashTheProcess, ThroughTheFramework) {
    ExpectWalkEndsCleanly("Rest");
}

} // namespace
} // namespace Testing
