#include "bundle/bundle.h"
#include "lua_host/behaviour/script_behaviour_binder.h"
#include "lua_host/lua_host_test.h"
#include "lua_host/pool/game_object_pool_manager.h"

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

    std::vector<std::string> TakeEvents() {
        std::vector<std::string> events;
        for (const Value& event : Evaluate("Events").AsObject<LuaTable>()->ToArray()) {
            events.push_back(event.AsString());
        }
        host->GetState().DoString("Events = {}");
        return events;
    }

    Ref<GameObjectPoolManager> pool = Spawn<GameObjectPoolManager>("Pool");
    Ref<Component> spawner;
};

TEST_F(TemplatePoolTest, APooledBehaviourHearsThePoolEvents) {
    const Ref<Component> token = pool->GetObject(spawner);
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
    pool->ReleaseObject(Ref<SceneObject>(&first->sceneObject()));
    EXPECT_EQ(pool->GetObject(spawner), first);
    EXPECT_NE(pool->GetObject(spawner), first);

    pool->ReleaseObject(Ref<SceneObject>(&first->sceneObject()));
    EngineObject::DestroyImmediate(Ref<EngineObject>(&first->sceneObject()));
    const Ref<Component> fresh = pool->GetObject(spawner);
    EXPECT_TRUE(fresh);
    EXPECT_NE(fresh, first);
}

TEST_F(TemplatePoolTest, AnObjectFromElsewhereIsRefused) {
    EXPECT_THROW(pool->ReleaseObject(New<SceneObject>("Stray")), InvalidOperationError);
}

} // namespace
} // namespace Testing
