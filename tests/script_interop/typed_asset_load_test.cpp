#include "assets/asset_test.h"
#include "client/client_lua_binder.h"
#include "lua/lua_state.h"
#include "script_interop/delegates/delegate_factory.h"
#include "script_interop/reflection/reflection_register.h"

namespace Testing {
namespace {

using namespace Engine;

/// The asset service as scripts reach it, over a packed bundle with a text and a template.
class TypedAssetLoadTest : public AssetTest {
protected:
    void SetUp() override {
        Pack({{"bundles/ui/Title.txt", "Welcome"},
              {"bundles/ui/Icon.template", R"({"children": [{"name": "Glyph"}]})"}});
        StartService();
        lua->CallbackFactory = &DelegateFactory::CreateDelegate;
        ReflectionRegister::Register(*lua);
        ZqPlugins::ClientLuaBinder::Bind(*lua);
    }

    void TearDown() override { lua->Close(); }

    Ref<LuaState> lua = New<LuaState>();
};

TEST_F(TypedAssetLoadTest, ALoadCallsBackWithItsOwnAssetTypeFromAFunctionOrATypedCallback) {
    lua->DoString(R"lua(
        local service = ZqFrame.Services.GetAssetService()
        Heard = {}
        local function hear(asset, bundle)
            Heard[#Heard + 1] = asset:GetType().FullName .. ":" .. bundle
        end
        service:LoadTextAsset("ui", "Title", hear)
        service:LoadTextAsset("ui", "Title", ZqFrame.AssetLoadCallback_Engine_TextAsset(hear))
        service:LoadAssetGameObject("ui", "Icon", ZqFrame.AssetLoadCallback_Engine_SceneObject(function(icon)
            Heard[#Heard + 1] = icon.transform:GetChild(0).sceneObject.Name
        end))
        service:LoadTextAsset("ui", "Missing", function(asset, bundle) Heard[#Heard + 1] = tostring(asset) .. ":" .. bundle end)
    )lua");
    ASSERT_TRUE(RunUntil([&] { return lua->DoString("return #Heard")[0].As<int>() == 4; }));
    EXPECT_EQ(lua->DoString("table.sort(Heard) return table.concat(Heard, ',')")[0].AsString(),
              "Engine.TextAsset:ui,Engine.TextAsset:ui,Glyph,nil:ui");
    TakeErrors();
}

TEST_F(TypedAssetLoadTest, ACallbackOfAnotherAssetTypeIsRefused) {
    const std::vector<Value> outcome = lua->DoString(R"lua(
        local service = ZqFrame.Services.GetAssetService()
        local sprites = ZqFrame.AssetLoadCallback_Engine_Sprite(function() end)
        return pcall(service.LoadTextAsset, service, "ui", "Title", sprites)
    )lua");
    EXPECT_FALSE(outcome.at(0).AsBool());
    EXPECT_EQ(service->QueuedRequestCount(), 0);
}

} // namespace
} // namespace Testing
