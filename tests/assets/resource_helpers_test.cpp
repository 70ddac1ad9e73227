/*
 * Runs the helpers that load assets on behalf of an owner, and checks how many counts they hold on
 * a LoadedAsset. A request mostly returns its handle at once and delivers the asset to a callback
 * in a later frame, so tests start loads, wait with RunUntil and then compare. The owner's release
 * list keeps one count for each load, and destroying the owner gives those counts back. Expected
 * counts are therefore read just before and just after DestroyImmediate.
 */
#include "assets/asset_test.h"
#include "assets/resources/asset_container.h"
#include "assets/resources/resource_util.h"
#include "assets/shaders/shader_manager.h"
#include "canvas/rect_transform.h"
#include "core/services/services.h"
#include "lua_host/components/external_prefab.h"
#include "render/shader.h"
#include "render/texture_2d.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::HasSubstr;

// The smallest shader the start-up test needs: one pass with empty vertex and fragment programs,
// under the name that Shader::Find is asked for.
const std::string Blur =
    R"({"_shaderName": "ZqMobileBlur", "_subShaders": [{"passes": [{"vertex": "void main() {}",
                                                                                "fragment": "void main() {}"}]}]})";

using ResourceHelpersTest = AssetTest;

TEST_F(ResourceHelpersTest, AnExternalPrefabMakesOneInstanceHoweverOftenItIsAskedForDuringItsLoad) {
    Pack({{"bundles/ui/Icon.template", R"({"children": [{"name": "Glyph"}]})"}});
    StartService();
    const auto host = New<SceneObject>("Slot");
    // The host is inactive while the component is added, so the address is already set when
    // activation starts the component's work.
    host->SetActive(false);
    const Ref<ExternalPrefab> external = host->AddComponent<ExternalPrefab>();
    external->AssetPathName = "ui|Icon";
    host->SetActive(true);
    // Five requests fall into the time of one load. Each finds nothing yet, and none may lead to a
    // second instance.
    for (int ask = 0; ask < 5; ++ask) {
        EXPECT_FALSE(external->instance());
    }
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(external->GetLoadedInstance()); }));
    // A surplus instance could appear a little after the first, so a few more frames pass before
    // the children are counted.
    RunFrames(3);
    EXPECT_EQ(host->transform().ChildCount(), 1);
    EXPECT_EQ(external->instance()->Name(), "Icon");

    const auto broken = New<SceneObject>("Broken")->AddComponent<ExternalPrefab>();
    broken->loadPriority = -1;
    // An address has two parts, bundle and asset. Three parts are refused by both ways of asking,
    // with an empty answer and not an exception.
    broken->AssetPathName = "ui|Icon|Extra";
    EXPECT_FALSE(broken->instance());
    EXPECT_FALSE(broken->LoadAsset(nullptr, {}, TypeOf<SceneObject>()));

    // Its own address, loaded as any type, into its release list.
    Ref<EngineObject> asset;
    const Ref<LoadedAsset> handle = external->LoadAsset(
        nullptr, [&](Ref<EngineObject> loaded, std::string) { asset = loaded; }, TypeOf<SceneObject>());
    ASSERT_TRUE(handle);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(asset); }));
    EXPECT_EQ(asset->Name(), "Icon");
    // The component holds more than one count by now, from its own load and from the one just
    // made, so the check asks for a drop and not for an exact number. The local Ref keeps the
    // handle readable after the host is destroyed.
    const int held = handle->RefCount();
    DestroyImmediate(host);
    EXPECT_LT(handle->RefCount(), held) << "the component's counts go with it";
}

TEST_F(ResourceHelpersTest, AnExternalPrefabFilledInAfterItWasAddedLoadsAsItsFieldsSay) {
    Pack({{"bundles/ui/Icon.template", R"({"children": [{"name": "Glyph"}]})"}});
    StartService();
    // Neither priority waits for a call to instance(): the load starts by itself, although the
    // fields are set only after the component was added to an active object.
    for (const int priority : {0, 5}) {
        const Ref<ExternalPrefab> external = New<SceneObject>("Slot")->AddComponent<ExternalPrefab>();
        external->AssetPathName = "ui|Icon";
        external->loadPriority = priority;
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(external->GetLoadedInstance()); }))
            << "priority " << priority;
        EXPECT_EQ(external->GetLoadedInstance()->Name(), "Icon");
    }
    const Ref<ExternalPrefab> onDemand = New<SceneObject>("Slot")->AddComponent<ExternalPrefab>();
    onDemand->AssetPathName = "ui|Icon";
    // A priority of -1 turns the automatic load off. Five frames pass without an instance, and
    // looking with GetLoadedInstance does not start one.
    onDemand->loadPriority = -1;
    RunFrames(5);
    EXPECT_FALSE(onDemand->GetLoadedInstance()) << "only when asked";
}

TEST_F(ResourceHelpersTest, AnExternalUiRectangleFillsItsParent) {
    Pack({{"bundles/ui/Panel.template", R"({"components": {"RectTransform": {}}})"}});
    StartService();
    const auto host = New<SceneObject>("Slot");
    host->SetActive(false);
    const Ref<ExternalPrefab> external = host->AddComponent<ExternalPrefab>();
    external->AssetPathName = "ui|Panel";
    host->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(external->GetLoadedInstance()); }));
    const auto rectangle = external->GetLoadedInstance()->GetComponent<RectTransform>();
    ASSERT_TRUE(rectangle);
    // Anchors at (0,0) and (1,1) tie the rectangle to its parent's corners, and a zero OffsetMax
    // leaves no gap at the upper right. In a parent of 300 by 200 that corner lies at 300,200.
    EXPECT_EQ(rectangle->AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(rectangle->AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(rectangle->OffsetMax(), Vector2(0, 0));
}

TEST_F(ResourceHelpersTest, AnAssetContainerLoadsByNameOrIndexIntoItsReleaseList) {
    Pack({{"bundles/ui/Icon.template", R"({})"}, {"bundles/ui/Badge.template", R"({})"}});
    StartService();
    const Ref<AssetContainer> container = Spawn<AssetContainer>("Container");
    // The third entry has a malformed address but still takes up index 2, so the entries before it
    // keep their positions and only asking for index 2 fails.
    container->assetBundleList = {{"ui|Icon", "template"}, {"ui|Badge", "template"}, {"ui|Bad|Address", ""}};
    std::vector<std::string> loaded;
    const AssetLoadCallback record = [&](Ref<EngineObject> asset, std::string) {
        loaded.push_back(asset ? asset->Name() : "none");
    };
    const Ref<LoadedAsset> icon = container->LoadAssetByAssetName("Icon", record, TypeOf<SceneObject>());
    container->LoadAssetByIndex(1, record, TypeOf<SceneObject>());
    EXPECT_FALSE(container->LoadAssetByIndex(2, record, TypeOf<SceneObject>()));
    EXPECT_FALSE(container->LoadAssetByAssetName("Icon", record, TypeOf<TextAsset>()))
        << "not a loadable type";
    // Two callbacks are expected from four requests, because the two refused ones do not call
    // back. The order in which the bundle's assets arrive is not fixed, hence the unordered
    // comparison.
    ASSERT_TRUE(RunUntil([&] { return loaded.size() == 2; }));
    EXPECT_THAT(loaded, testing::UnorderedElementsAre("Icon", "Badge"));
    // Icon was loaded through the container once, so exactly one count goes when the container is
    // destroyed.
    const int held = icon->RefCount();
    DestroyImmediate(SceneObject::Of(container));
    EXPECT_EQ(icon->RefCount(), held - 1) << "the container's count goes with it";
}

TEST_F(ResourceHelpersTest, ReleaseListsAndTagsHoldOneCountEach) {
    Pack({{"bundles/ui/Title.txt", "Welcome"}});
    StartService();
    // There is no owner here, so no release list takes a count and the handle's numbers can be
    // followed exactly.
    const Ref<LoadedAsset> held = ResourceUtil::LoadAssetToReleaseListObject("ui", "Title", {}, nullptr);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->RefCount(), 2) << "the caller's count and the asset cache's";

    const auto references = New<AssetsReferenceService>();
    // A tag holds a handle once however often it is added: the count goes from 2 to 3 and stays
    // there. Clearing the tag brings it back to 2, and clearing a tag that was never used changes
    // nothing.
    references->AddAssetRef("stage", held);
    references->AddAssetRef("stage", held);
    EXPECT_EQ(held->RefCount(), 3);
    references->ClearAssetsRef("stage");
    references->ClearAssetsRef("never");
    EXPECT_EQ(held->RefCount(), 2);

    // For a bundle the service does not know, an expected CRC of 0 passes and any real number,
    // such as 5, does not.
    EXPECT_TRUE(ResourceUtil::VerifyAssetBundleCRC("unknown", 0));
    EXPECT_FALSE(ResourceUtil::VerifyAssetBundleCRC("unknown", 5));
    // The split cuts at every bar and does not judge the number of parts, so callers have to
    // refuse an address with more than two.
    EXPECT_EQ(ResourceUtil::SplitPathAndName("a|b|c").size(), 3u);
}

TEST_F(ResourceHelpersTest, TheTypedFormsTakeAPathAndANameOrOneAddress) {
    Pack({{"bundles/ui/Title.txt", "Welcome"}});
    StartService();
    const Ref<AssetContainer> owner = Spawn<AssetContainer>("Owner");
    int calls = 0;
    // Counts only callbacks that bring an asset, so a failed load would keep the wait below from
    // ending at 2.
    const AssetLoadCallback count = [&](Ref<EngineObject> asset, std::string) { calls += asset ? 1 : 0; };
    const Ref<LoadedAsset> byPath =
        ResourceUtil::LoadTextAssetAssetToReleaseList("ui", "Title", count, owner);
    const Ref<LoadedAsset> byAddress =
        ResourceUtil::LoadTextAssetAssetToReleaseList("ui|Title", count, owner);
    // Both spellings lead to the same cached handle, yet each request gets its own callback. A
    // slash is no separator between bundle and asset, so the next form is refused.
    EXPECT_EQ(byPath, byAddress);
    EXPECT_EQ(ResourceUtil::LoadTextAssetAssetToReleaseList("ui/Title", count, owner), nullptr);
    ASSERT_TRUE(RunUntil([&] { return calls == 2; }));

    // Once the bundle is open the synchronous forms answer a loaded handle at once, of their own type only.
    const Ref<LoadedAsset> sync = ResourceUtil::LoadTextAssetToReleaseListSync("ui|Title", owner);
    EXPECT_EQ(sync, byPath);
    // Asking for the wrong type still gives a handle, since it is dereferenced below, but its
    // asset reads as null when taken as a texture.
    const Ref<LoadedAsset> wrong = ResourceUtil::LoadTexture2DAssetToReleaseListSync("ui", "Title", owner);
    EXPECT_EQ(wrong->GetAsset<Texture2D>(), nullptr);
    // Four entries: by path, by address, the synchronous text and the wrongly typed texture. The
    // refused slash form added none. The list keeps repeats of one handle, so destroying the owner
    // takes all four counts off it.
    EXPECT_EQ(owner->AutoReleaseList()->size(), 4u);
    const int held = byPath->RefCount();
    DestroyImmediate(SceneObject::Of(owner));
    EXPECT_EQ(byPath->RefCount(), held - 4) << "each form gave the owner one count";
}

TEST_F(ResourceHelpersTest, ALoadWithItsBundleHoldsTheTemplateForItsOwnerAndAsksForWhatIsMissing) {
    Pack({{"bundles/ui/Panel.template", R"({})"}});
    StartService();
    struct Result {
        bool isCalled = false;
        std::string asset;
        bool isDownloadAsked = false;
    };
    // The callbacks hold references to the Result passed in, so the four results must stay alive
    // until the wait below has seen every one of them called.
    const auto load = [](const std::string& bundle, const Ref<AssetContainer>& owner, std::uint32_t crc,
                         Result& result) {
        ResourceUtil::LoadAsset(
            bundle, owner,
            [&result](Ref<EngineObject> asset) {
                result.isCalled = true;
                result.asset = asset ? asset->Name() : "none";
            },
            "Panel", "", "", [&result] { result.isDownloadAsked = true; }, crc);
    };
    const Ref<AssetContainer> owner = Spawn<AssetContainer>("Owner");
    const Ref<AssetContainer> closed = Spawn<AssetContainer>("Closed");
    Result good;
    Result missing;
    Result damaged;
    Result late;
    load("ui", owner, 0, good);
    load("nowhere", owner, 0, missing);
    // Same bundle as the good request but with a CRC that does not match. It must fail and ask for
    // a download without spoiling the request that runs beside it.
    load("ui", owner, 12345, damaged);
    load("ui", closed, 0, late);
    // Destroyed before the test runs a frame, so the load finishes for an owner that is already
    // gone. Its callback still comes with the asset.
    DestroyImmediate(SceneObject::Of(closed));
    ASSERT_TRUE(
        RunUntil([&] { return good.isCalled && missing.isCalled && damaged.isCalled && late.isCalled; }));

    EXPECT_EQ(std::tuple(good.asset, good.isDownloadAsked), std::tuple("Panel", false));
    EXPECT_EQ(std::tuple(missing.asset, missing.isDownloadAsked), std::tuple("none", true));
    EXPECT_EQ(std::tuple(damaged.asset, damaged.isDownloadAsked), std::tuple("none", true));
    EXPECT_EQ(late.asset, "Panel");
    // The lookup adds no count of its own: the value read below is the surviving owner's one, and
    // it falls to 0 with that owner.
    const Ref<LoadedAsset> panel = ResourceUtil::GetAssetByPathAndNameObject("ui|Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->RefCount(), 1) << "the owner's count; an owner that went first takes none";
    DestroyImmediate(SceneObject::Of(owner));
    EXPECT_EQ(panel->RefCount(), 0);
    TakeErrors();
}

TEST_F(ResourceHelpersTest, TheShaderServiceRegistersOnceTheBlurShaderIsLoaded) {
    Pack({{"bundles/shaders.vexpak/ZqMobileBlur.shader", Blur}});
    StartService();
    const Ref<ShaderManager> shaders = Spawn<ShaderManager>("Shaders");
    const RoutineHandle start = shaders->StartRoutine(shaders->Initialize());
    // The routine is still waiting for the shader here. Registering only afterwards means that
    // whoever finds the service can rely on the shader being loaded.
    EXPECT_FALSE(Services::GetService<ShaderManager>());
    ASSERT_TRUE(RunUntil([&] { return start->IsDone(); }));
    EXPECT_TRUE(Services::GetService<ShaderManager>());
    EXPECT_TRUE(Shader::Find("ZqMobileBlur"));

    // A second start finds the shader loaded and ends at once; the load's late callback must not reach it.
    const Ref<ShaderManager> again = Spawn<ShaderManager>("Shaders again");
    // No frame is run between the start and this check, so the routine has to finish within
    // StartRoutine itself.
    EXPECT_TRUE(again->StartRoutine(again->Initialize())->IsDone());
    RunFrames(2);
    TakeErrors();
}

TEST_F(ResourceHelpersTest, AMissingBlurShaderIsLoggedAndStartUpGoesOn) {
    Pack({{"bundles/ui/Title.txt", "Welcome"}});
    StartService();
    const Ref<ShaderManager> shaders = Spawn<ShaderManager>("Shaders");
    const RoutineHandle start = shaders->StartRoutine(shaders->Initialize());
    ASSERT_TRUE(RunUntil([&] { return start->IsDone(); }, 10));
    // The start-up routine ends without the shader, but the service is not registered, so a lookup
    // gives nothing.
    EXPECT_FALSE(Services::GetService<ShaderManager>());
    TakeErrors();
}

} // namespace
} // namespace Testing
