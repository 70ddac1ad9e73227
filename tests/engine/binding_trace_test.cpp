#include "lua/lua_state.h"
#include "scene/scene_object.h"
#include "support/engine_test.h"
#include "support/trace_watch.h"

namespace Testing {
namespace {

using namespace Engine;

/// The loops that `./bench` times and a few more, each a statement about a scene object (or its transform)
/// and `Vector3`.
struct Loop {
    const char* statement;
    bool onTransform;
};

constexpr Loop BenchLoops[] = {
    {"object:SetSiblingIndex(1)", true},
    {"local layer = object.Layer", false},
    {"object.Layer = i % 4", false},
    {"local v = Vector3.New(i, 2, 3)", true},
    {"local p = object.LocalPosition local sum = p.x + p.y + p.z", true},
    {"object.LocalPosition = Vector3.New(i, 2, 3)", true},
    {"local v = Vector3.New(i, 2, 3) v.y = v.x * 2 local sum = v.x + v.y + v.z", true},
    {"local v = Vector3.New(i, 2, 3) + Vector3.New(1, 2, 3) - object.LocalPosition", true},
    {"local v = Vector3.Cross(Vector3.New(i, 2, 3), Vector3.New(1, 0, 0)).Normalized", true},
    // A classic call first, after which the trace goes on in a new one.
    {"local v = Vector3.Cross(Vector3.One, Vector3.New(i, 2, 3))", true},
    {"local v = Vector3.Lerp(object.Position, Vector3.New(i, 2, 3), 0.5) object.Position = v", true},
};

using BindingTraceTest = EngineTest;

TEST_F(BindingTraceTest, TheBenchLoopsCompileWithoutAnAbort) {
    const Ref<LuaState> lua = New<LuaState>();
    const Ref<SceneObject> object = SceneObject::MakeDetached("Object");
    const Value vector = lua->Binder().ClassTable(TypeOf<Vector3>());
    for (const auto& [statement, onTransform] : BenchLoops) {
        const std::vector<Value> arguments = {onTransform ? Value(object->transform()) : Value(object),
                                              vector};
        const auto loop = [statement](int rounds) {
            return "local object, Vector3 = ... for i = 1, " + std::to_string(rounds) + " do " + statement +
                   " end";
        };
        // The first use of a name binds it, once, on a path that no loop takes again.
        lua->DoString(loop(1), "first use", arguments);
        TraceWatch watch(*lua);
        lua->DoString(loop(2000), "loop", arguments);
        EXPECT_THAT(watch.Stop({"loop", "classes", "leaf calls", "records"}), testing::IsEmpty())
            << statement;
    }
    lua->Close();
}

} // namespace
} // namespace Testing
