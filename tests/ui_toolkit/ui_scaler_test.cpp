/*
 * Checks the components that fit a user interface to the shape of the screen: a global width
 * ratio, camera poses chosen by ratio, images that overfill their parent, backgrounds that grow,
 * and elements corrected for perspective. A test sets a screen or parent size, builds the objects,
 * runs frames so that the components act, and compares the result with values worked out from the
 * 1334 by 750 reference or from the camera's field of view. Components that act on activation are
 * set up on inactive objects, so that they see their final settings.
 */
#include "canvas/canvas_scaler.h"
#include "core/log/diagnostic.h"
#include "host/files.h"
#include "host/screen.h"
#include "render/drawing_fixture.h"
#include "ui/adapt/image_aspect_fix.h"
#include "ui/adapt/multi_resolution_setting.h"
#include "ui/adapt/ui_background_scaler.h"
#include "ui/adapt/ui_camera_3d.h"
#include "ui/adapt/ui_project_fixer.h"
#include "ui/adapt/zq_screen_ui_scaler.h"

#include <algorithm>
#include <cmath>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

// Adds nothing to the drawing fixture; it gives these tests a group of their own.
class UIScalerTest : public DrawingTest {};

TEST_F(UIScalerTest, ASquarerScreenThanOnePointSixShrinksTheLandscapeUi) {
    struct Case {
        int width;
        int height;
        bool scales;
        // The screen's ratio over that of the reference: 1024 by 768 gives (4 / 3) * 750 / 1334 =
        // 0.7496. It stays 0 where no scaling is needed, which includes 1280 by 800 at exactly
        // 1.6. The portrait 768 by 1024 is turned on its side first and so gives the same value as
        // 1024 by 768.
        float ratio;
    };
    for (const Case c :
         {Case{1024, 768, true, 0.7496252f}, Case{2048, 1536, true, 0.7496252f}, Case{1280, 800, false, 0},
          Case{1334, 750, false, 0}, Case{768, 1024, true, 0.7496252f}}) {
        Screen::SetResolution(c.width, c.height);
        // The ratio is static and outlives a round. Without this reset, a screen that needs no
        // scaling would show the value of the one before.
        ZqScreenUIScaler::SetwidthRatio(0);
        EXPECT_EQ(ZqScreenUIScaler::NeedScale(), c.scales) << c.width << "x" << c.height;
        EXPECT_NEAR(ZqScreenUIScaler::widthRatio(), c.ratio, 1e-6) << c.width << "x" << c.height;
    }
    // The framework log's file holds the error lines.
    const auto portraitLines = [] {
        // The whole file is read on each call, so the count goes on growing: 1 after the table, 2
        // once the scaler has been created on a portrait screen.
        const std::string log(AsText(Engine::Files::Read(Diagnostic::CurrentFilePath())));
        int count = 0;
        for (std::size_t at = log.find("error,do not scale"); at != std::string::npos;
             at = log.find("error,do not scale", at + 1)) {
            ++count;
        }
        return count;
    };
    EXPECT_EQ(portraitLines(), 1) << "the portrait screen";

    Screen::SetResolution(1080, 1920);
    Spawn<ZqScreenUIScaler>();
    // Here the portrait ratio 1080 / 1920 = 0.5625 is used as it is, which gives about 0.316. In
    // the table above, the portrait screen was turned first.
    EXPECT_NEAR(ZqScreenUIScaler::widthRatio(), 0.5625f * 750 / 1334, 1e-6) << "no turn at creation";
    EXPECT_EQ(portraitLines(), 2);
    EXPECT_NE(std::string(AsText(Engine::Files::Read(Diagnostic::CurrentFilePath())))
                  .find("width :1080,height:1920 error"),
              std::string::npos);

    Screen::SetResolution(1334, 750);
    // The percentage is 0 at the reference and 1 at 1024 by 768. It is not held to that range: a
    // screen of 2 to 1, wider than the reference, falls below 0.
    EXPECT_NEAR(ZqScreenUIScaler::getRatioPercent(), 0, 1e-6);
    Screen::SetResolution(1024, 768);
    EXPECT_NEAR(ZqScreenUIScaler::getRatioPercent(), 1, 1e-6);
    Screen::SetResolution(2000, 1000);
    EXPECT_LT(ZqScreenUIScaler::getRatioPercent(), 0);
}

TEST_F(UIScalerTest, APoseIsTakenBetweenTheTwoPresetsThatEncloseTheScreen) {
    struct Case {
        int width;
        int height;
        float x;
        float fov;
    };
    // The presets' x is their rank by ratio, from 1024 by 768 at 0 to 2436 by 1125 at 7; the field of view
    // is ten times that.
    const float t = (1.7f - 1.6f) / (1.775f - 1.6f);
    // 1.7 lies between the presets at 1.6 and 1.775, so t = 0.1 / 0.175 = 0.571, which gives x =
    // 1.571 and a field of view of 15.71. A ratio below the first preset or above the last, such
    // as 0.8 or 2.3, takes that end preset unchanged.
    for (const Case c : {Case{1024, 768, 0, 0}, Case{800, 1000, 0, 0}, Case{1600, 1000, 1, 10},
                         Case{1700, 1000, 1 + t, 10 + 10 * t}, Case{1920, 1080, 3, 30},
                         Case{2000, 1000, 5, 50}, Case{2300, 1000, 7, 70}}) {
        Screen::SetResolution(c.width, c.height);
        const Ref<SceneObject> object = New<SceneObject>("Posed");
        // The object stays inactive until the presets are filled in, so that the automatic apply
        // cannot run with the default ones.
        object->SetActive(false);
        const Ref<Camera> camera = object->AddComponent<Camera>();
        const Ref<MultiResolutionSetting> setting = object->AddComponent<MultiResolutionSetting>();
        // Sorted by rising ratio, not by size: 1136 by 640 (1.775) comes before 1920 by 1080
        // (1.7778) and 1334 by 750 (1.7787).
        MultiResolutionSetting::SettingItem* presets[] = {
            &setting->_1024x768, &setting->_1280x800,  &setting->_1136x640,  &setting->_1920x1080,
            &setting->_1334x750, &setting->_2160x1080, &setting->_2960x1440, &setting->_2436x1125};
        for (int rank = 0; rank < 8; ++rank) {
            presets[rank]->position = {static_cast<float>(rank), 0, 0};
            presets[rank]->fov_or_size = 10.0f * static_cast<float>(rank);
            presets[rank]->rotation = {0, 10.0f * static_cast<float>(rank), 0};
        }
        setting->_target = Ref<Transform>(&object->transform());
        setting->_autoApply = true;
        object->SetActive(true);
        RunFrames();
        EXPECT_NEAR(object->transform().LocalPosition().x, c.x, 1e-4) << c.width << "x" << c.height;
        EXPECT_NEAR(camera->FieldOfView(), c.fov, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(object->transform().LocalEulerAngles().y, c.x * 10, 0.05f) << c.width << "x" << c.height;
    }
}

TEST_F(UIScalerTest, PresetsThatAScriptWritesAfterCreationAreTheOnesApplied) {
    Screen::SetResolution(1920, 1080);
    const Ref<SceneObject> object = New<SceneObject>("Posed");
    const Ref<Camera> camera = object->AddComponent<Camera>();
    const Ref<MultiResolutionSetting> setting = object->AddComponent<MultiResolutionSetting>();
    RunFrames();
    // The frames above have already run, so a copy of the presets taken when the component started
    // would miss these values.
    setting->_1920x1080.position = {4, 5, 6};
    setting->_1920x1080.fov_or_size = 42;
    setting->MakeApply(Ref<Transform>(&object->transform()));
    EXPECT_EQ(object->transform().LocalPosition(), Vector3(4, 5, 6));
    EXPECT_NEAR(camera->FieldOfView(), 42, 1e-4);

    // A ratio rewritten moves the preset in the order.
    setting->_1024x768.ratio = 3;
    // 3 is above the 2.165 of the widest preset, so the item that was first by ratio is now last.
    // The order has to be worked out from the current ratios.
    EXPECT_EQ(setting->SettingItems().back().ratio, 3);
}

TEST_F(UIScalerTest, AnImageFillsItsParentWithTheOverhangOfItsClass) {
    struct Case {
        Vector2 parent;
        Vector2 sprite;
        Vector2 low;
        Vector2 high;
    };
    // Negative low and positive high offsets reach beyond the parent. The sprite of 2048 by 1024
    // needs 1500 by 750 to cover 1334 by 750 in its own shape, so 166 / 2 = 83 hangs over on each
    // side. The square sprite in the same parent grows to 1636 by 1012. A parent of 1024 by 768
    // leaves the offsets alone.
    for (const Case c : {Case{{1334, 750}, {1024, 1024}, {-151, -131}, {151, 131}},
                         Case{{1334, 750}, {2048, 1024}, {-83, 0}, {83, 0}},
                         Case{{1500, 750}, {1024, 1024}, {-68, -131}, {68, 131}},
                         Case{{1600, 750}, {1024, 1024}, {-6, -131}, {6, 131}},
                         Case{{1024, 768}, {1024, 1024}, {5, 5}, {-5, -5}}}) {
        const Ref<Canvas> canvas = MakeOverlay();
        const Ref<RectTransform> parent = MakeRect(canvas->transform(), {0, 0}, c.parent, "Parent");
        const Ref<Image> image = MakeImage(*parent, {0, 0}, {10, 10}, Color::White());
        // Offsets of 5 are a starting value that no overhang gives, so the last case can tell
        // offsets left alone from offsets set to zero.
        image->rectTransform().SetOffsetMin({5, 5});
        image->rectTransform().SetOffsetMax({-5, -5});
        image->sceneObject().SetActive(false);
        image->SetSprite(
            Sprite::Create(New<Texture2D>(static_cast<int>(c.sprite.x), static_cast<int>(c.sprite.y)),
                           {0, 0, c.sprite.x, c.sprite.y}));
        image->sceneObject().AddComponent<ImageAspectFix>();
        // The component wakes only now, with the sprite already in place, since the overhang
        // depends on the sprite's shape.
        image->sceneObject().SetActive(true);
        RunFrames();
        EXPECT_EQ(image->rectTransform().AnchorMin(), Vector2(0, 0));
        EXPECT_EQ(image->rectTransform().AnchorMax(), Vector2(1, 1));
        EXPECT_EQ(image->rectTransform().OffsetMin(), c.low) << c.parent.x << " " << c.sprite.x;
        EXPECT_EQ(image->rectTransform().OffsetMax(), c.high) << c.parent.x << " " << c.sprite.x;
    }
}

TEST_F(UIScalerTest, BackgroundsGrowOnlyOnScreensNarrowerThanTheReference) {
    struct Case {
        int width;
        int height;
        float growth;
    };
    // The growth is the reference width over the width the screen has at the reference height.
    // 1024 by 768 gives 1334 / 1000, and 1920 by 1080 gives 1334 / 1333.3, barely above 1. 2000 by
    // 1000 would give 1334 / 1500, but a background never shrinks.
    for (const Case c : {Case{1024, 768, 1334.0f / 1000}, Case{1920, 1080, 1334 / (1.7777778f * 750)},
                         Case{2000, 1000, 1}}) {
        // The resolution is set before the canvas is made, and the reference before the scalers
        // are added, because both go into the growth.
        Screen::SetResolution(c.width, c.height);
        const Ref<Canvas> canvas = MakeOverlay();
        canvas->sceneObject().AddComponent<CanvasScaler>()->SetReferenceResolution({1334, 750});
        const Ref<RectTransform> wide = MakeRect(canvas->transform(), {0, 0}, {100, 50}, "Wide");
        wide->sceneObject().AddComponent<UIBackgroundScaler>();
        const Ref<RectTransform> zoomed = MakeRect(canvas->transform(), {0, 0}, {100, 50}, "Zoomed");
        zoomed->sceneObject().AddComponent<UIZoomScaler>();
        RunFrames();
        EXPECT_NEAR(wide->GetRect().width, 100 * c.growth, 1e-3) << c.width;
        // One component widens the rectangle and leaves its height at 50; the other keeps the
        // rectangle and scales the whole object, depth included.
        EXPECT_FLOAT_EQ(wide->GetRect().height, 50);
        EXPECT_NEAR(zoomed->LocalScale().x, c.growth, 1e-5) << c.width;
        EXPECT_NEAR(zoomed->LocalScale().z, c.growth, 1e-5) << c.width;
    }
}

TEST_F(UIScalerTest, APerspectiveCanvasKeepsADeepElementsSizeAndItsCameraCoversTheCanvas) {
    // Half the height over the tangent of half the field of view: 100 / tan 30 is about 173.2, the
    // distance at which a view of 60 degrees just spans the canvas.
    EXPECT_NEAR(UICamera3D::calcuDistance(MakeOverlay(), 60), 100 / std::tan(30 * Mathf::Deg2Rad), 1e-3)
        << "the screen here is 200 high";

    const Ref<Camera> camera = New<SceneObject>("Camera")->AddComponent<Camera>();
    camera->SetFieldOfView(60);
    const Ref<Canvas> canvas = MakeOverlay();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(10);
    // The canvas has to be placed in front of its camera before elements are measured against it.
    RunFrames();
    const Ref<RectTransform> parent = MakeRect(canvas->transform(), {0, 0}, {20, 20}, "Parent");
    parent->SetAnchorMin({0.5f, 0.5f});
    parent->SetAnchorMax({0.5f, 0.5f});
    parent->SetPivot({0.5f, 0.5f});
    parent->SetAnchoredPosition({40, 0});
    const Ref<RectTransform> element = MakeRect(*parent, {0, 0}, {20, 20}, "Element");
    // The depth is set before the fixer is added, since the fixer corrects for the depth it finds.
    element->SetLocalPosition({0, 0, 1000});
    element->sceneObject().AddComponent<UIProjectFixer>();
    RunFrames();
    const float scale = element->LocalScale().x;
    EXPECT_GT(scale, 1.5f) << "pushed back, it is enlarged";
    // The parent is 40 from the centre, so the element has to lie at scale * 40 from the centre to
    // be seen in the same place. With a scale of 2 that would be 80, which is 40 as measured from
    // the parent.
    EXPECT_NEAR(element->LocalPosition().x, scale * 40 - 40, 0.01f);
    EXPECT_NEAR(element->LocalPosition().z, 1000, 1e-3);
    EXPECT_EQ(&parent->Parent()->sceneObject(), &canvas->sceneObject()) << "its parent is put back";
    // Both points are projected by the camera: the pushed-back element has to land on the same
    // viewport x as its parent, which lies on the plane.
    const Vector3 seen = camera->WorldToViewportPoint(element->Position());
    const Vector3 plain = camera->WorldToViewportPoint(parent->Position());
    EXPECT_NEAR(seen.x, plain.x, 1e-3) << "where it would be on the plane";

    const Ref<RectTransform> onPlane = MakeRect(canvas->transform(), {0, 0}, {20, 20}, "OnPlane");
    onPlane->sceneObject().AddComponent<UIProjectFixer>();
    RunFrames();
    EXPECT_EQ(onPlane->LocalScale(), Vector3::One()) << "an element right under the canvas is left alone";

    const Ref<Camera> eye = New<SceneObject>("Eye")->AddComponent<Camera>();
    // The eye's field of view has to be the 60 passed to calcuDistance below, or the two distances
    // would not agree.
    eye->SetFieldOfView(60);
    eye->transform().SetParent(Ref<Transform>(&canvas->transform()));
    eye->sceneObject().AddComponent<UICamera3D>();
    RunFrames();
    // A canvas that a camera draws measures by that camera's orthographic size.
    const float distance = UICamera3D::calcuDistance(canvas, 60);
    EXPECT_NEAR(distance, camera->OrthographicSize() / std::tan(30 * Mathf::Deg2Rad), 1e-4);
    // The eye is moved back along z until the canvas lies exactly that distance in front of it.
    EXPECT_NEAR((canvas->transform().Position() - eye->transform().Position()).z, distance, 1e-3);
}

} // namespace
} // namespace Testing
