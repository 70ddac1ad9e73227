/*
 * Checks how Lua functions become typed host callbacks, and what happens to arguments, results,
 * errors and the Lua stack when those are called. Some tests go through DelegateFactory, others
 * call DynamicDelegateFactory directly to prove that a signature has a template. Tagged delegate
 * types declared inside the tests make types distinct from others of the same signature. One test
 * walks the type registry to find callback types that members take and converts a function to
 * each. The Lua state comes from the fixture, and scripts often report back through globals that
 * Evaluate reads.
 */
#include "actions/interval/cc_tween.h"
#include "core/callbacks/zq_callback.h"
#include "core/stages/stage_step.h"
#include "host/screen.h"
#include "lua/lua_stack.h"
#include "math/vector.h"
#include "physics/raycast_hit_2d.h"
#include "render/camera.h"
#include "render/render_events.h"
#include "render/sprite.h"
#include "runtime/byte_stream.h"
#include "runtime/native_pointer.h"
#include "script_interop/callback_probe.h"
#include "script_interop/delegates/callback_types.h"
#include "script_interop/delegates/delegate_factory.h"
#include "script_interop/delegates/dynamic_delegate_factory.h"
#include "script_interop/script_test.h"
#include "web/ssl_policy_errors.h"

#include <map>
#include <set>

namespace Testing {
namespace {

using namespace Engine;

class DelegateBridgeTest : public ScriptTest {
protected:
    DelegateBridgeTest() {
        // The fixture is built anew for each test, so these classes are exported to each new Lua
        // state.
        for (const Type* type : {&TypeOf<CallbackProbe>(), &TypeOf<SceneObject>(), &TypeOf<Vector3>()}) {
            lua->Binder().Export(*type);
        }
    }
};

TEST_F(DelegateBridgeTest, ScriptsGetCallbacksOfTheTypesThatTheHostWants) {
    RunCases("delegate_bridge_cases");
}

TEST_F(DelegateBridgeTest, ACallbackLeavesTheStackAsItWasAlsoWhenNested) {
    // Called with depth 3, the function calls itself through its own callback with 2, 1 and 0. The
    // error is raised at depth 0 and has to pass out through the outer calls.
    const Ref<LuaFunction> nested = lua->DoString(R"lua(
        return function(again, depth)
            if depth > 0 then again(again, depth - 1) end
            error("deep")
        end
    )lua")[0]
                                        .AsObject<LuaFunction>();
    using Nested = Delegate<void(const Value&, int)>;
    // Kept in a variable because the callable is needed twice, as the thing to call and as the
    // argument `again`.
    DelegateBase callback(DelegateFactory::CreateDelegate(TypeOf<Nested>(), nested));
    // Taken after the callback is made, so that only the calls themselves are measured.
    const int top = lua_gettop(lua->Raw());
    EXPECT_THROW(Nested(callback.GetCallable())(Value(callback.GetCallable()), 3), LuaException);
    EXPECT_EQ(lua_gettop(lua->Raw()), top);
}

TEST_F(DelegateBridgeTest, TheTableListsFortyOneDistinctTypes) {
    const std::vector<TypeRef> listed = DelegateFactory::ListedTypes();
    // A set of addresses drops a type listed twice, so equal sizes below mean that there are no
    // duplicates.
    std::set<const Type*> distinct;
    for (const TypeRef& type : listed) {
        distinct.insert(type.Get());
    }
    EXPECT_EQ(listed.size(), 41u);
    EXPECT_EQ(distinct.size(), listed.size());
}

TEST_F(DelegateBridgeTest, AGivenBackFunctionCountsAsNone) {
    const Ref<LuaFunction> function = lua->DoString("return function() end")[0].AsObject<LuaFunction>();
    function->Dispose();
    const Ref<Callable> none = DelegateFactory::CreateDelegate(TypeOf<ZqLua::ActionBool>(), function);
    // Compares with what a null function gives for the same type, whatever that is.
    EXPECT_EQ(none, DelegateFactory::CreateDelegate(TypeOf<ZqLua::ActionBool>(), nullptr));
}

TEST_F(DelegateBridgeTest, ACallbackWhoseFunctionWasGivenBackRaisesUnlessItHasNothingToPassOrRead) {
    using ZqFrame::ZqCallback;
    using Found = Delegate<void(const Ref<SceneObject>&), struct FoundTag>;
    // The global counts the calls that really reach Lua, which tells a silent no-op from a call
    // that ran.
    const Ref<LuaFunction> function =
        lua->DoString("return function() Calls = (Calls or 0) + 1 end")[0].AsObject<LuaFunction>();
    const ZqCallback::FunVoid plain(DelegateFactory::CreateDelegate(TypeOf<ZqCallback::FunVoid>(), function));
    const ZqLua::ActionBool listed(DelegateFactory::CreateDelegate(TypeOf<ZqLua::ActionBool>(), function));
    const Found templated(DelegateFactory::CreateDelegate(TypeOf<Found>(), function));
    plain();
    function->Dispose();

    // No exception may escape here, and the count checked at the end shows that the function
    // didn't run again.
    plain();
    // Answers the exception's text, or "nothing" when the call returned, which then fails the
    // substring checks with a readable message.
    const auto raises = [](const auto& call) {
        try {
            call();
        } catch (const LuaException& error) {
            return std::string(error.what());
        }
        return std::string("nothing");
    };
    EXPECT_THAT(raises([&] { listed(true); }), testing::HasSubstr("LuaFunction has been disposed"));
    EXPECT_THAT(raises([&] { templated(nullptr); }), testing::HasSubstr("LuaFunction has been disposed"));
    // Only the first `plain()` counted.
    EXPECT_EQ(Evaluate("Calls"), 1);
}

TEST_F(DelegateBridgeTest, EverySignatureHasItsOwnKeyAndAKeyFoldsReferenceParameters) {
    std::set<std::string> keys;
    for (const TypeRef& type : DynamicDelegateFactory::RegisteredTypes()) {
        // `value()` throws for a type without a key, so a registered type that has none fails the
        // test as well.
        keys.insert(DynamicDelegateFactory::GenerateDelegateKey(*type).value());
    }
    // Two types with one key would collapse into a single entry and make the set smaller.
    EXPECT_EQ(keys.size(), DynamicDelegateFactory::RegisteredTypes().size());
    // A key is the result type, a colon, then each parameter followed by a comma. The two string
    // references of LogCallback both fold to Runtime.Object while the enumeration keeps its name;
    // with no parameters the key ends at the colon.
    EXPECT_EQ(DynamicDelegateFactory::GenerateDelegateKey(TypeOf<LogCallback>()),
              "Runtime.Void:Runtime.Object,Runtime.Object,Engine.LogType,");
    EXPECT_EQ(DynamicDelegateFactory::GenerateDelegateKey(TypeOf<Delegate<void()>>()), "Runtime.Void:");
    // Callable has no signature of its own, so there is no key to make.
    EXPECT_EQ(DynamicDelegateFactory::GenerateDelegateKey(TypeOf<Callable>()), std::nullopt);
}

TEST_F(DelegateBridgeTest, PointersStreamsAndDrawingPassesHaveTemplates) {
    using Measure = Delegate<int(NativePointer), struct MeasureTag>;
    using Pass = Delegate<void(RenderContext, const Ref<Camera>&), struct PassTag>;
    using Source = Delegate<Ref<ByteStream>(), struct SourceTag>;
    // Puts "return " before the source, so that the chunk's first result is the function itself.
    const auto function = [this](const std::string& source) {
        return lua->DoString("return " + source)[0].AsObject<LuaFunction>();
    };
    const Measure measure(DynamicDelegateFactory::CreateDynamicDelegate(
        TypeOf<Measure>(), function("function(pointer) return pointer.address % 1000 end")));
    // 123456 % 1000 is 456, so the address must arrive in Lua as a number.
    EXPECT_EQ(measure({123456}), 456);
    const Pass pass(DynamicDelegateFactory::CreateDynamicDelegate(
        TypeOf<Pass>(), function("function(context, camera) Pass = context.frame .. tostring(camera) end")));
    pass({7, 0}, nullptr);
    // The frame 7 is joined to the text of the camera, and a null reference reaches Lua as nil.
    EXPECT_EQ(Evaluate("Pass").AsString(), "7nil");
    const Source source(DynamicDelegateFactory::CreateDynamicDelegate(
        TypeOf<Source>(), function("function() return Runtime.ByteStream.New() end")));
    // The object is made in Lua and held by the host from here on.
    const Ref<ByteStream> stream = source();
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Length(), 0);
}

TEST_F(DelegateBridgeTest, TheStageStepAndTheSpriteSignaturesHaveTemplates) {
    using StepListener = Delegate<void(ZqFrame::STAGE_STEP), struct StepListenerTag>;
    using SpriteFinder = Delegate<Ref<Sprite>(const Ref<SceneObject>&), struct SpriteFinderTag>;
    const Ref<LuaFunction> note =
        lua->DoString("return function(step) Step = tostring(step) end")[0].AsObject<LuaFunction>();
    StepListener(DynamicDelegateFactory::CreateDynamicDelegate(TypeOf<StepListener>(), note))(
        ZqFrame::STAGE_STEP::STAGE_STEP_START);
    // The step must arrive as an enumeration value whose text is the entry's name, not as a bare
    // number.
    EXPECT_EQ(Evaluate("Step").AsString(), "STAGE_STEP_START");

    const Ref<LuaFunction> none =
        lua->DoString("return function(object) return nil end")[0].AsObject<LuaFunction>();
    const SpriteFinder find(DynamicDelegateFactory::CreateDynamicDelegate(TypeOf<SpriteFinder>(), none));
    // A nil result becomes a null reference and raises nothing.
    EXPECT_EQ(find(New<SceneObject>("Card")), nullptr);
}

TEST_F(DelegateBridgeTest, EngineRecordsAndFlagsHaveTemplates) {
    using WidthOf = Delegate<int(Resolution), struct WidthOfTag>;
    using HitFinder = Delegate<RaycastHit2D(Vector2, Vector2, float, int), struct HitFinderTag>;
    using CertificateCheck =
        Delegate<bool(const Ref<Object>&, const Ref<Object>&, const Ref<Object>&, SslPolicyErrors),
                 struct CertificateCheckTag>;
    const auto function = [this](const std::string& source) {
        return lua->DoString("return " + source)[0].AsObject<LuaFunction>();
    };
    const WidthOf width(DynamicDelegateFactory::CreateDynamicDelegate(
        TypeOf<WidthOf>(), function("function(r) return r.width end")));
    EXPECT_EQ(width({640, 480, 60}), 640);

    const HitFinder find(DynamicDelegateFactory::CreateDynamicDelegate(
        TypeOf<HitFinder>(), function("function() return nil end")));
    // A record can't be null, so nil from the script gives a default one, with point and distance
    // at zero.
    const RaycastHit2D none = find({0, 0}, {1, 0}, 5, -1);
    EXPECT_EQ(none.point, Vector2(0, 0));
    EXPECT_EQ(none.distance, 0);

    const CertificateCheck check(DynamicDelegateFactory::CreateDynamicDelegate(
        TypeOf<CertificateCheck>(),
        function(
            "function(_, _, _, errors) return tostring(errors) == 'RemoteCertificateNameMismatch' end")));
    // The script compares the text of the flag; the three null objects before it must still take
    // up their places among the arguments.
    EXPECT_TRUE(check(nullptr, nullptr, nullptr, SslPolicyErrors::RemoteCertificateNameMismatch));
    EXPECT_FALSE(check(nullptr, nullptr, nullptr, SslPolicyErrors::None));
}

/// The callback types in a member's type: a callback itself, or one that a reference, optional, list, map
/// or event holds.
void CollectCallbacks(const Type& type, std::set<const Type*>& found) {
    // Peels off one wrapper per call until it meets a callback or a kind that holds none. The
    // parameters of a callback found are not searched in turn.
    switch (type.Kind()) {
    case TypeKind::Delegate:
        found.insert(&type);
        return;
    case TypeKind::Ref:
    case TypeKind::Weak:
    case TypeKind::Optional:
    case TypeKind::List:
    case TypeKind::Map:
    case TypeKind::Event:
        CollectCallbacks(type.Element(), found);
        return;
    default:
        return;
    }
}

TEST_F(DelegateBridgeTest, EveryCallbackTypeThatARegisteredMemberTakesBecomesACallbackFromAFunction) {
    // Maps each callback type to a member that takes it, for the failure message.
    std::map<const Type*, std::string> wanted;
    for (const Type* type : Type::All()) {
        if (!type->IsRegistered() || type->FullName().starts_with("Testing.")) {
            continue;
        }
        for (const Ref<Member>& member : type->Members()) {
            if (!member->IsPublic()) {
                continue;
            }
            std::set<const Type*> found;
            // For methods and constructors the parameters of each overload count, but not the
            // result. Other members except nested types are judged by the type of their value.
            if (member->Kind() == MemberKind::Method || member->Kind() == MemberKind::Constructor) {
                for (const Ref<Method>& overload : member->Overloads()) {
                    for (const Parameter& parameter : overload->Parameters()) {
                        CollectCallbacks(*parameter.type, found);
                    }
                }
            } else if (member->Kind() != MemberKind::NestedType) {
                CollectCallbacks(member->ValueType(), found);
            }
            for (const Type* callback : found) {
                // `emplace` leaves an existing entry alone, so the first member met is the one
                // named.
                wanted.emplace(callback, type->FullName() + "." + std::string(member->Name()));
            }
        }
    }
    // Without this floor a registry walk that found nothing would pass.
    ASSERT_GT(wanted.size(), 50u);
    const Ref<LuaFunction> function = lua->DoString("return function() end")[0].AsObject<LuaFunction>();
    std::vector<std::string> unserved;
    for (const auto& [callback, where] : wanted) {
        try {
            // A null callback is reported at once, while an exception marks a type that can't be
            // made. Those are collected so that one run names them all.
            EXPECT_TRUE(DelegateFactory::CreateDelegate(*callback, function)) << callback->ToString();
        } catch (const LuaException& exception) {
            unserved.push_back(callback->ToString() + " of " + where);
        }
    }
    EXPECT_THAT(unserved, testing::IsEmpty());
}

TEST_F(DelegateBridgeTest, ATweenTakesItsCallbackFromAScript) {
    lua->Binder().Export(TypeOf<ZqAction::CCActionTween>());
    // The tween lasts 1, so `Update(1)` goes to its end and calls the function with 10 and
    // 'alpha'. A second call would add another entry after a space and break the comparison.
    EXPECT_EQ(Evaluate("(function() local seen = {}\n"
                       "  local tween = ZqAction.CCActionTween.New(1, 'alpha', 0, 10, function(value, key)\n"
                       "    seen[#seen + 1] = key .. '=' .. value end)\n"
                       "  tween:Update(1)\n"
                       "  return table.concat(seen, ' ') end)()")
                  .AsString(),
              "alpha=10");
}

} // namespace
} // namespace Testing
