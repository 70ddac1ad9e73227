/*
 * Drives the object pool with a template whose behaviour is a Lua script, and compares the events
 * that the script records in a Lua global with the expected order. The fixture boots the host,
 * loads the template from the bundle and empties the event list, so a test starts with its own
 * events. The tests then hand objects out and back, destroy one while it lies free, and clear the
 * pool from within its own callbacks.
 */
#include "bundle/bundle.h"
#include "core/log/diagnostic.h"
#include "lua_host/behaviour/script_behaviour_binder.h"
#include "lua_host/lua_host_test.h"
#include "lua_host/pool/game_object_pool_manager.h"

#include <sstream>

namespace Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;
using ZqLua::GameObjectPoolManager;
using ZqPlugins::ScriptBinding::ScriptBehaviourBinder;

class TemplatePoolTest : public LuaHostTest {
protected:
    TemplatePoolTest() : LuaHostTest({"tests/lua_host/behaviours"}) {}

    void SetUp() override {
        ASSERT_TRUE(Boot());
        const Ref<Bundle> bundle = Bundle::LoadFromFile(BundlePath("tests").string());
        spawner = bundle->Load<SceneObject>("Token")->GetComponent<ScriptBehaviourBinder>();
        TakeEvents();
    }

    // Reads the Lua global Events in order, then puts an empty table in its place, so the next
    // call returns just what was recorded in between.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> events;
        for (const Value& event : Evaluate("Events").AsObject<LuaTable>()->ToArray()) {
            events.push_back(event.AsString());
        }
        host->GetState().DoString("Events = {}");
        return events;
    }

    /// The names of the objects that the log says were destroyed while they sat in their pool.
    static std::vector<std::string> Warnings() {
        // The name is everything after the mark up to the end of the line. The whole log is read
        // on each call, so names found earlier in a test are found again later.
        constexpr std::string_view Mark = "PooledObject被异常销毁:";
        std::vector<std::string> names;
        std::istringstream log(ReadFile(ZqFrame::Diagnostic::CurrentFilePath()));
        for (std::string line; std::getline(log, line);) {
            if (const std::size_t found = line.find(Mark); found != std::string::npos) {
                names.push_back(line.substr(found + Mark.size()));
            }
        }
        return names;
    }

    Ref<GameObjectPoolManager> pool = Spawn<GameObjectPoolManager>("Pool");
    // The template's component, which also tells the pool which objects are meant: GetObject and
    // ClearPool both take it.
    Ref<Component> spawner;
};

TEST_F(TemplatePoolTest, APooledBehaviourHearsThePoolEvents) {
    const Ref<Component> token = pool->GetObject(spawner);
    // A new instance is switched on and off once before it hears of its allocation; the second
    // activation belongs to the handing out. The reused object further down hears just the last
    // two events.
    EXPECT_THAT(TakeEvents(), ElementsAre("OnCreate", "OnActivate", "OnDeactivate", "OnPooledAlloc Token",
                                          "OnActivate", "OnPooledGet"));
    EXPECT_TRUE(token->transform().IsChildOf(pool->transform()));

    pool->ReleaseObject(Ref<SceneObject>(&token->sceneObject()));
    EXPECT_THAT(TakeEvents(), ElementsAre("OnPooledRelease", "OnDeactivate"));
    EXPECT_EQ(pool->GetObject(spawner), token);
    EXPECT_THAT(TakeEvents(), ElementsAre("OnActivate", "OnPooledGet"));
}

TEST_F(TemplatePoolTest, ASecondReturnIsIgnoredAndADestroyedFreeObjectIsNotHandedOut) {
    const Ref<Component> first = pool->GetObject(spawner);
    pool->ReleaseObject(Ref<SceneObject>(&first->sceneObject()));
    // Were this second return queued as well, the pool would hold the same object twice and both
    // calls below would answer first.
    pool->ReleaseObject(Ref<SceneObject>(&first->sceneObject()));
    EXPECT_EQ(pool->GetObject(spawner), first);
    EXPECT_NE(pool->GetObject(spawner), first);

    pool->ReleaseObject(Ref<SceneObject>(&first->sceneObject()));
    // The name is copied while the object still lives, because the warning is compared with it
    // after the destruction.
    const std::string name = first->Name();
    EngineObject::DestroyImmediate(Ref<EngineObject>(&first->sceneObject()));
    const Ref<Component> fresh = pool->GetObject(spawner);
    EXPECT_TRUE(fresh);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(Warnings(), std::vector<std::string>{name});

    // The pool's own clearing destroys its free objects without that warning.
    pool->ReleaseObject(Ref<SceneObject>(&fresh->sceneObject()));
    pool->ClearAll();
    // A frame passes before the reference is tested, so a destruction put off until the end of the
    // frame counts too.
    RunFrames(1);
    EXPECT_FALSE(fresh);
    EXPECT_EQ(Warnings(), std::vector<std::string>{name});
}

TEST_F(TemplatePoolTest, AnInstanceMayClearItsPoolFromItsOwnPoolEvents) {
    const Ref<LuaTable> globals = host->GetState().Globals();
    globals->Set(Value("Pool"), Value(pool));
    globals->Set(Value("Spawner"), Value(spawner));
    for (const char* event : {"OnPooledAlloc Token", "OnPooledGet", "OnPooledRelease"}) {
        for (const char* clear : {"Pool:ClearAll()", "Pool:ClearPool(Spawner)"}) {
            SCOPED_TRACE(std::string(event) + " " + clear);
            // The script calls Hook with the event's name, so the clear runs while GetObject or
            // ReleaseObject is still at work on the instance. Three events and two ways to clear
            // give six rounds.
            host->GetState().DoString("Hook = function(event) if event == '" + std::string(event) +
                                      "' then " + clear + " end end");
            const Ref<Component> token = pool->GetObject(spawner);
            pool->ReleaseObject(Ref<SceneObject>(&token->sceneObject()));
            // The hook is removed before the next GetObject, which then shows that the pool still
            // works after being cleared in the middle of a call.
            host->GetState().DoString("Hook = nil");
            RunFrames(1);
            const Ref<Component> again = pool->GetObject(spawner);
            EXPECT_TRUE(again);
            pool->ReleaseObject(Ref<SceneObject>(&again->sceneObject()));
            // Empties the pool and the event list, so the next round starts with a new instance.
            pool->ClearAll();
            RunFrames(1);
            TakeEvents();
        }
    }
}

TEST_F(TemplatePoolTest, AnObjectFromElsewhereIsRefused) {
    EXPECT_THROW(pool->ReleaseObject(New<SceneObject>("Stray")), InvalidOperationError);
}

} // namespace
} // namespace Testing
