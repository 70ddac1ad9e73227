#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "core/config/zq_frame_config.h"
#include "net/images/download_service.h"
#include "net/net_test.h"
#include "render/texture_2d.h"
#include "ui/images/net_image_view.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using Item::NetImageView;

/// The download service at work, and nginx serving a 4×4 and an 8×8 picture.
class NetImageViewTest : public NetTest {
protected:
    NetImageViewTest() {
        Serve("small.png", 4);
        Serve("large.png", 8);
        StartService();
    }

    void Serve(const std::string& name, int size) {
        const Bytes png = New<Texture2D>(size, size)->EncodeToPNG();
        WriteFile(nginx.Root() / name, std::string(png.begin(), png.end()));
    }

    void StartService() {
        service = Spawn<DownloadService>("Downloads");
        const RoutineHandle bind = service->StartRoutine(service->BindService());
        EXPECT_TRUE(RunUntil([&] { return bind->IsDone(); }));
    }

    /// A view with its child "image", bound when it is created.
    static Ref<NetImageView> View() {
        const auto root = New<SceneObject>("View");
        root->SetActive(false);
        root->AddComponent<RectTransform>();
        const auto image = New<SceneObject>("image", root->transform());
        image->AddComponent<RectTransform>();
        image->AddComponent<Image>();
        const Ref<NetImageView> view = root->AddComponent<NetImageView>();
        root->SetActive(true);
        return view;
    }

    static int ShownWidth(const Ref<NetImageView>& view) {
        const Ref<Sprite> sprite = view->ImageGo()->GetComponent<Image>()->GetSprite();
        return sprite ? sprite->GetTexture()->Width() : 0;
    }

    Ref<DownloadService> service;
};

TEST_F(NetImageViewTest, TenViewsOfOneAddressShareOneDownloadAndShowOfflineAfterARestart) {
    const std::string url = nginx.HttpUrl("/small.png");
    std::vector<Ref<NetImageView>> views;
    int successes = 0;
    for (int index = 0; index < 10; ++index) {
        views.push_back(View());
        views.back()->Load(
            url, false, false, false, [&](Ref<NetImageView>, bool ok) { successes += ok; }, false);
    }
    EXPECT_EQ(service->GetDownloader(DownloadCacheInfo::Temp_Cache())->PendingCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return successes == 10; }));
    for (const Ref<NetImageView>& view : views) {
        EXPECT_TRUE(view->IsLoaded());
        EXPECT_EQ(view->ImageGo()->GetComponent<Image>()->GetSprite()->GetTexture().Get(),
                  views[0]->ImageGo()->GetComponent<Image>()->GetSprite()->GetTexture().Get());
    }

    // A script restart ends every downloader; the next load makes a fresh one over the same folder.
    service->Destory();
    std::filesystem::remove(nginx.Root() / "small.png");
    const Ref<NetImageView> offline = View();
    bool shown = false;
    offline->Load(url, false, false, false, [&](Ref<NetImageView>, bool ok) { shown = ok; }, false);
    EXPECT_TRUE(shown) << "answered from the folder within the call";
    EXPECT_EQ(ShownWidth(offline), 4);
}

TEST_F(NetImageViewTest, OnlyTheLatestLoadShowsItsPictureAndHearsItsCallback) {
    const Ref<NetImageView> view = View();
    std::vector<std::string> heard;
    view->Load(
        nginx.HttpUrl("/small.png"), false, false, false,
        [&](Ref<NetImageView>, bool ok) { heard.push_back("small " + std::to_string(ok)); }, false);
    view->Load(
        nginx.HttpUrl("/large.png"), false, false, false,
        [&](Ref<NetImageView>, bool ok) { heard.push_back("large " + std::to_string(ok)); }, false);
    ASSERT_TRUE(RunUntil([&] { return view->IsLoaded(); }));
    RunFrames(30);
    EXPECT_EQ(heard, std::vector<std::string>{"large 1"});
    EXPECT_EQ(ShownWidth(view), 8);
}

TEST_F(NetImageViewTest, AFailedLoadHidesTheImageWhenAskedAndReportsFailure) {
    const Ref<NetImageView> view = View();
    std::optional<bool> outcome;
    view->Load(
        nginx.HttpUrl("/missing.png"), false, true, false,
        [&](Ref<NetImageView> loaded, bool ok) {
            outcome = ok;
            EXPECT_FALSE(loaded->IsLoaded()) << "inside the callback it still loads";
        },
        false);
    EXPECT_FALSE(view->ImageGo()->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return view->IsLoaded(); }));
    EXPECT_EQ(outcome, false);
    EXPECT_TRUE(view->LoadFailed());
    EXPECT_FALSE(view->ImageGo()->ActiveSelf());
    TakeErrors();
}

TEST_F(NetImageViewTest, ATornDownViewIsNotAnsweredAndNoPresetAsksForNothing) {
    const Ref<NetImageView> view = View();
    bool heard = false;
    view->Load(
        nginx.HttpUrl("/small.png"), false, false, false, [&](Ref<NetImageView>, bool) { heard = true; },
        false);
    Destroy(Ref<SceneObject>(view->sceneObject()));
    RunFrames(60);
    EXPECT_FALSE(heard);

    const Ref<NetImageView> idle = View();
    idle->Load(
        nginx.HttpUrl("/small.png"), false, nullptr, false, false,
        [&](Ref<NetImageView>, bool) { heard = true; }, false);
    RunFrames(30);
    EXPECT_FALSE(heard);
    EXPECT_FALSE(idle->IsLoaded());
}

/// A game whose views load into the friends' head cache unless told otherwise.
class FriendHeadConfig : public ZqFrameConfig {
public:
    Ref<DownloadCacheInfo> GetDefautCacheInfo() const override { return DownloadCacheInfo::Friend_Cache(); }
};

TEST_F(NetImageViewTest, AViewGivenNoPresetUsesTheGamesDefaultCache) {
    const Ref<ZqFrameConfig> framework = ZqFrameConfig::Instance();
    ZqFrameConfig::SetInstance(New<FriendHeadConfig>());
    const Ref<NetImageView> view = View();
    bool shown = false;
    view->Load(
        nginx.HttpUrl("/small.png"), false, false, false, [&](Ref<NetImageView>, bool ok) { shown = ok; },
        false);
    ZqFrameConfig::SetInstance(framework);
    ASSERT_TRUE(RunUntil([&] { return view->IsLoaded(); }));
    EXPECT_TRUE(shown);
    EXPECT_EQ(service->GetCacheKeys(),
              std::vector<std::string>{DownloadCacheInfo::Friend_Cache()->cachePath});
}

} // namespace
} // namespace Testing
