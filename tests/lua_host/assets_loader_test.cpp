/*
 * Checks how a loader component takes, counts and gives back assets from a packed bundle. Each
 * test starts with one text asset behind a running service. The tests cover waiting for loads,
 * balanced releases and refused requests.
 */
#include "assets/asset_test.h"
#include "bundle/asset.h"
#include "lua_host/components/assets_loader.h"

namespace Testing {
namespace {

using namespace Engine;
using ZqLua::AssetsLoader;

class AssetsLoaderTest : public AssetTest {
protected:
    void SetUp() override {
        Pack({{"bundles/ui/Title.txt", "Welcome"}});
        StartService();
    }

    // Made with the fixture, so the component exists before `SetUp` packs the bundle and starts
    // the service.
    Ref<AssetsLoader> loader = Spawn<AssetsLoader>("Loader");
};

TEST_F(AssetsLoaderTest, ItHoldsWhatItLoadsAndWaitsForAllOfIt) {
    std::string arrived;
    // The address joins bundle and asset with a bar: `ui|Title` finds the packed
    // `bundles/ui/Title.txt`.
    const auto title =
        loader->LoadAsset(TypeOf<TextAsset>(), "ui|Title",
                          [&](Ref<EngineObject> asset, std::string) { arrived = asset->Name(); });
    ASSERT_TRUE(title);
    loader->LoadBundle("ui");
    bool done = false;
    loader->StartRoutine(loader->WaitForComplete([&] { done = true; }));
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(arrived, "Title");
    EXPECT_GE(title->RefCount(), 1);
    EXPECT_THROW(loader->IsObjectLoaded(New<Object>()), InvalidOperationError);
}

TEST_F(AssetsLoaderTest, ItReleasesOnlyWhatItHolds) {
    const auto title = loader->LoadAsset(TypeOf<TextAsset>(), "ui|Title");
    const auto other = New<ZqFrame::LoadedAsset>("ui", "Other", false);
    other->SetRefCount(1);
    loader->AddLoadedAsset(other);
    loader->ReleaseAsset(other);
    // Adding and then releasing leaves the count at the 1 it began with.
    EXPECT_EQ(other->RefCount(), 1);
    const int held = title->RefCount();
    loader->ReleaseAsset(title);
    // The second release must change nothing, because the first already gave up the loader's hold:
    // the count falls by one, not two.
    loader->ReleaseAsset(title);
    EXPECT_EQ(title->RefCount(), held - 1);
    EXPECT_TRUE(loader->assets().empty());
}

TEST_F(AssetsLoaderTest, ARefusedAddressGivesNoneAndNoError) {
    EXPECT_EQ(loader->LoadAsset(TypeOf<TextAsset>(), "no address"), nullptr);
    EXPECT_TRUE(loader->assets().empty());
    // A malformed address gives null, but asking for a bundle as if it were an asset throws.
    EXPECT_THROW(loader->LoadAsset(TypeOf<Bundle>(), "ui|Title"), InvalidOperationError);
}

} // namespace
} // namespace Testing
