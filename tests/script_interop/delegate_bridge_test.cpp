#include "core/stages/stage_step.h"
#include "host/screen.h"
#include "lua/lua_stack.h"
#include "math/vector.h"
#include "physics/raycast_hit_2d.h"
#include "render/sprite.h"
#include "script_interop/callback_probe.h"
#include "script_interop/delegates/callback_types.h"
#include "script_interop/delegates/delegate_factory.h"
#include "script_interop/delegates/dynamic_delegate_factory.h"
#include "script_interop/script_test.h"
#include "web/ssl_policy_errors.h"

namespace Testing {
namespace {

using namespace Engine;

class DelegateBridgeTest : public ScriptTest {
protected:
    DelegateBridgeTest() {
        for (const Type* type : {&TypeOf<CallbackProbe>(), &TypeOf<SceneObject>(), &TypeOf<Vector3>()}) {
            lua->Binder().Export(*type);
        }
    }
};

TEST_F(DelegateBridgeTest, ScriptsGetCallbacksOfTheTypesThatTheHostWants) {
    RunCases("delegate_bridge_cases");
}

TEST_F(DelegateBridgeTest, ACallbackLeavesTheStackAsItWasAlsoWhenNested) {
    const Ref<LuaFunction> nested = lua->DoString(R"lua(
        return function(again, depth)
            if depth > 0 then again(again, depth - 1) end
            error("deep")
        end
    )lua")[0]
                                        .AsObject<LuaFunction>();
    using Nested = Delegate<void(const Value&, int)>;
    DelegateBase callback(DelegateFactory::CreateDelegate(TypeOf<Nested>(), nested));
    const int top = lua_gettop(lua->Raw());
    EXPECT_THROW(Nested(callback.GetCallable())(Value(callback.GetCallable()), 3), LuaException);
    EXPECT_EQ(lua_gettop(lua->Raw()), top);
}

TEST_F(DelegateBridgeTest, TheTableListsFortyOneDistinctTypes) {
    const std::vector<TypeRef> listed = DelegateFactory::ListedTypes();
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
    EXPECT_EQ(none, DelegateFactory::CreateDelegate(TypeOf<ZqLua::ActionBool>(), nullptr));
}

TEST_F(DelegateBridgeTest, EverySignatureHasItsOwnKeyAndAKeyFoldsReferenceParameters) {
    std::set<std::string> keys;
    for (const TypeRef& type : DynamicDelegateFactory::RegisteredTypes()) {
        keys.insert(DynamicDelegateFactory::GenerateDelegateKey(*type).value());
    }
    EXPECT_EQ(keys.size(), DynamicDelegateFactory::RegisteredTypes().size());
    EXPECT_EQ(DynamicDelegateFactory::GenerateDelegateKey(TypeOf<LogCallback>()),
              "Runtime.Void:Runtime.Object,Runtime.Object,Engine.LogType,");
    EXPECT_EQ(DynamicDelegateFactory::GenerateDelegateKey(TypeOf<Delegate<void()>>()), "Runtime.Void:");
    EXPECT_EQ(DynamicDelegateFactory::GenerateDelegateKey(TypeOf<Callable>()), std::nullopt);
}

TEST_F(DelegateBridgeTest, TheStageStepAndTheSpriteSignaturesHaveTemplates) {
    using StepListener = Delegate<void(ZqFrame::STAGE_STEP), struct StepListenerTag>;
    using SpriteFinder = Delegate<Ref<Sprite>(const Ref<SceneObject>&), struct SpriteFinderTag>;
    const Ref<LuaFunction> note =
        lua->DoString("return function(step) Step = tostring(step) end")[0].AsObject<LuaFunction>();
    StepListener(DynamicDelegateFactory::CreateDynamicDelegate(TypeOf<StepListener>(), note))(
        ZqFrame::STAGE_STEP::STAGE_STEP_START);
    EXPECT_EQ(Evaluate("Step").AsString(), "STAGE_STEP_START");

    const Ref<LuaFunction> none =
        lua->DoString("return function(object) return nil end")[0].AsObject<LuaFunction>();
    const SpriteFinder find(DynamicDelegateFactory::CreateDynamicDelegate(TypeOf<SpriteFinder>(), none));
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
    const RaycastHit2D none = find({0, 0}, {1, 0}, 5, -1);
    EXPECT_EQ(none.point, Vector2(0, 0));
    EXPECT_EQ(none.distance, 0);

    const CertificateCheck check(DynamicDelegateFactory::CreateDynamicDelegate(
        TypeOf<CertificateCheck>(),
        function(
            "function(_, _, _, errors) return tostring(errors) == 'RemoteCertificateNameMismatch' end")));
    EXPECT_TRUE(check(nullptr, nullptr, nullptr, SslPolicyErrors::RemoteCertificateNameMismatch));
    EXPECT_FALSE(check(nullptr, nullptr, nullptr, SslPolicyErrors::None));
}

} // namespace
} // namespace Testing
