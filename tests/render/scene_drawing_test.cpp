/*
 * Builds small scenes, draws them and compares single pixels, which pins down the order, the
 * clipping and the colour of cameras, canvases, meshes and sprites. The fixture's helpers put
 * objects into the scene, and DrawFrame turns the scene as it stands into a texture, so a setting
 * changed after one shot shows only in the next. The later tests check camera conversions, a
 * render on demand with blits, image encoding, and how decoders and loaders refuse bad input. Many
 * sample points lie only a few pixels from an edge, so moving an object means working them out
 * again.
 */
#include "host/screen.h"
#include "render/drawing_fixture.h"
#include "render/graphics.h"
#include "render/image_codec.h"
#include "render/light.h"
#include "render/mesh_renderer.h"
#include "render/sorting_layer.h"
#include "render/sprite_renderer.h"

namespace Testing {
namespace {

using namespace Engine;

constexpr Color32 Red = {255, 0, 0};
constexpr Color32 Blue = {0, 0, 255};

// The helpers keep nothing themselves: what they make lives in the scene, and a test holds on to
// the returned reference only if it wants to change the object later.
class SceneDrawingTest : public DrawingTest {
protected:
    // The background is set to black so that a pixel nothing covers has a known colour. Tests that
    // must tell two cameras apart replace it.
    static Ref<Camera> MakeCamera(Vector3 position = {}) {
        auto camera = New<SceneObject>("Camera")->AddComponent<Camera>();
        camera->transform().SetPosition(position);
        camera->SetBackgroundColor(Color::Black());
        return camera;
    }

    // Starts from an overlay canvas and ties it to the camera. The distance is how far in front of
    // the camera the canvas's plane stands: with the camera at z 0 and a distance of 10 it lies at
    // z 10, and nearer meshes can cover it.
    static Ref<Canvas> MakeCameraCanvas(const Ref<Camera>& camera, float distance, int order) {
        const Ref<Canvas> canvas = MakeOverlay(order);
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetPlaneDistance(distance);
        return canvas;
    }

    // Each cube gets a material of its own, so colouring one leaves the others alone. Under the
    // lit shader a white cube shows the strength of the light itself, which the brightness checks
    // rely on.
    static Ref<MeshRenderer> MakeCube(Vector3 position, Color color) {
        auto object = New<SceneObject>("Cube");
        object->transform().SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Cube());
        auto renderer = object->AddComponent<MeshRenderer>();
        auto material = New<Material>(Shader::Find("Standard"));
        material->SetColor(color);
        renderer->SetSharedMaterial(material);
        return renderer;
    }
};

TEST_F(SceneDrawingTest, LitCubeDrawsBetweenTwoCameraCanvases) {
    const Ref<Camera> camera = MakeCamera();
    // The planes stand at 10 and 2 with the cube at 5 between them, so the cube has to hide the
    // red canvas and the blue strip has to hide the cube.
    const Ref<Canvas> back = MakeCameraCanvas(camera, 10, 0);
    MakeImage(back->transform(), {0, 0}, {Size, Size}, Color::Red());
    const Ref<Canvas> front = MakeCameraCanvas(camera, 2, 1);
    MakeImage(front->transform(), {90, 0}, {20, 200}, Color::Blue());
    MakeCube({0, 0, 5}, Color::White());
    auto light = New<SceneObject>("Light")->AddComponent<Light>();
    light->transform().SetRotation(Quaternion::Euler({0, 0, 0}));
    Light::SetAmbientLight({0.1f, 0.1f, 0.1f, 1});
    // The brightness figures below hold only if this light is the main one, so the test stops here
    // if it is not.
    ASSERT_EQ(Light::MainLight(), light.Get());

    const Ref<Texture2D> shot = DrawFrame();
    EXPECT_THAT(PixelAt(*shot, 5, 100), IsColor(Red));
    EXPECT_THAT(PixelAt(*shot, 100, 100), IsColor(Blue));
    // Column 86 lies on the cube just left of the blue strip, which spans 90 to 110. Light falling
    // straight on the face gives 1, the ambient light adds 0.1, and the sum is capped at 255.
    const Color32 lit = PixelAt(*shot, 86, 100);
    EXPECT_THAT(lit, IsColor({255, 255, 255}));

    // Turned by 60 degrees, the light reaches the face with cos 60 = 0.5. With the ambient 0.1
    // that makes 0.6, and 0.6 * 255 = 153.
    light->transform().SetRotation(Quaternion::Euler({0, 60, 0}));
    const Color32 slanted = PixelAt(*DrawFrame(), 86, 100);
    EXPECT_THAT(slanted, IsColor({153, 153, 153}));
}

TEST_F(SceneDrawingTest, ANestedCanvasIsDrawnTheWayOfItsCameraSpaceRoot) {
    const Ref<Camera> camera = MakeCamera();
    const Ref<Canvas> root = MakeCameraCanvas(camera, 10, 0);
    MakeImage(root->transform(), {0, 0}, {Size, Size}, Color::Red());
    // The panel covers 50 to 150 both ways, so (100, 100) samples the nested canvas and (20, 20)
    // the root alone.
    const Ref<RectTransform> panel = MakeRect(root->transform(), {50, 50}, {100, 100}, "Panel");
    const Ref<Canvas> nested = panel->sceneObject().AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(1);
    MakeImage(*panel, {0, 0}, {100, 100}, Color::Blue());
    // The nested canvas's own layer is one that the camera does not see; the root's is what counts.
    panel->sceneObject().SetLayer(30);
    camera->SetCullingMask(camera->CullingMask() & ~(1 << 30));

    // Mode and camera were set on the root only; the nested canvas has to report the root's.
    EXPECT_EQ(nested->GetRenderMode(), RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(nested->WorldCamera().Lock(), camera);
    const Ref<Texture2D> shot = DrawFrame();
    EXPECT_THAT(PixelAt(*shot, 100, 100), IsColor(Blue));
    EXPECT_THAT(PixelAt(*shot, 20, 20), IsColor(Red));
}

TEST_F(SceneDrawingTest, SortingLayersAndOrdersInterleaveSpritesWithCanvases) {
    const Ref<Camera> camera = MakeCamera({0, 0, -10});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1);
    const auto sprite = [](Color32 color) {
        auto texture = New<Texture2D>(100, 100);
        texture->SetPixels32(std::vector<Color32>(100 * 100, color));
        return Sprite::Create(texture, {0, 0, 100, 100});
    };
    const auto place = [&](Color32 color, Vector3 position, int order) {
        auto renderer = New<SceneObject>("Sprite")->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite(color));
        renderer->transform().SetPosition(position);
        renderer->SetSortingOrder(order);
        return renderer;
    };
    // The plane stands at z -5, nearer to the camera than the sprites at z 0 and 5, so by distance
    // blue would cover both. Their orders 2 and 3 against the canvas's 1 must put them on top all
    // the same.
    const Ref<Canvas> canvas = MakeCameraCanvas(camera, 5, 1);
    MakeImage(canvas->transform(), {0, 0}, {Size, Size}, Color::Blue());
    const Ref<SpriteRenderer> red = place(Red, {0, 0, 0}, 2);
    // The view reaches 1 unit to each side, so 0.9 puts this sprite near the right edge, where
    // column 160 shows it clear of the red one.
    place({0, 255, 0}, {0.9f, 0, 5}, 3);

    Ref<Texture2D> shot = DrawFrame();
    EXPECT_THAT(PixelAt(*shot, 100, 100), IsColor(Red));
    EXPECT_THAT(PixelAt(*shot, 160, 100), IsColor({0, 255, 0}));
    EXPECT_THAT(PixelAt(*shot, 10, 10), IsColor(Blue));

    // The layer is compared before the order: in the added layer even order -100 is drawn after
    // orders 2 and 3 of the default layer.
    canvas->SetSortingLayerID(SortingLayer::Add("Front"));
    canvas->SetSortingOrder(-100);
    shot = DrawFrame();
    EXPECT_THAT(PixelAt(*shot, 100, 100), IsColor(Blue));
    EXPECT_THAT(PixelAt(*shot, 160, 100), IsColor(Blue));

    // Within one layer the order counts again, 2 against -100. The flip mirrors the quad, which
    // must not make it vanish.
    red->SetSortingLayerName("Front");
    red->SetFlipX(true);
    EXPECT_THAT(PixelAt(*DrawFrame(), 100, 100), IsColor(Red));
}

TEST_F(SceneDrawingTest, CamerasDrawInDepthOrderWithinTheirViewportsAndMasks) {
    const Ref<Camera> first = MakeCamera({0, 0, -10});
    first->SetBackgroundColor(Color::Red());
    const Ref<Camera> second = MakeCamera({0, 0, -10});
    // The higher depth is drawn later, so this camera's part lies over what the first one drew.
    second->SetDepth(1);
    // The second camera takes the right half and clears only that to blue. Its mask holds just
    // layer 3, where the cube is not, so the cube in the middle is cut off at the border: green at
    // column 99, blue at 101.
    second->SetRect({0.5f, 0, 0.5f, 1});
    second->SetBackgroundColor(Color::Blue());
    second->SetCullingMask(1 << 3);
    const Ref<MeshRenderer> cube = MakeCube({}, Color::Green());
    cube->SetSharedMaterial(New<Material>(Shader::Find("Unlit/Color")));
    cube->GetMaterial()->SetColor(Color::Green());

    const Ref<Texture2D> shot = DrawFrame();
    EXPECT_THAT(PixelAt(*shot, 10, 100), IsColor(Red));
    EXPECT_THAT(PixelAt(*shot, 99, 100), IsColor({0, 255, 0}));
    EXPECT_THAT(PixelAt(*shot, 101, 100), IsColor(Blue));
    EXPECT_THAT(PixelAt(*shot, 190, 100), IsColor(Blue));
}

TEST_F(SceneDrawingTest, ClearModesKeepWhatEarlierCamerasDrewAndWorldCanvasesStandInTheScene) {
    const Ref<Camera> first = MakeCamera({0, 0, -10});
    first->SetBackgroundColor(Color::Red());
    // With an empty mask this camera draws no object and only lays down the red background.
    first->SetCullingMask(0);
    const Ref<Camera> second = MakeCamera({0, 0, -10});
    second->SetDepth(1);
    // Only depth is cleared, so the red stays wherever this camera draws nothing.
    second->SetClearFlags(CameraClearFlags::Depth);
    second->SetCullingMask(1 << 5);
    const Ref<Canvas> world = MakeOverlay();
    world->SetRenderMode(RenderMode::WorldSpace);
    world->sceneObject().SetLayer(5);
    // The cast is to a reference, so it throws if the canvas has some other kind of transform.
    auto& rect = dynamic_cast<RectTransform&>(world->transform());
    rect.SetSizeDelta({100, 100});
    // Scaled by 0.01, the 100 wide canvas is 1 unit wide in the world, which covers the middle of
    // the view and leaves the corners free.
    rect.SetLocalScale({0.01f, 0.01f, 0.01f});
    rect.SetPosition({0, 0, 0});
    auto image = New<SceneObject>("Image", rect);
    image->SetLayer(5);
    auto imageRect = image->AddComponent<RectTransform>();
    // Anchors in opposite corners and a size delta of zero make the image exactly as large as the
    // canvas.
    imageRect->SetAnchorMin({0, 0});
    imageRect->SetAnchorMax({1, 1});
    imageRect->SetSizeDelta({0, 0});
    image->AddComponent<Image>()->SetColor(Color::Blue());

    Ref<Texture2D> shot = DrawFrame();
    EXPECT_THAT(PixelAt(*shot, 100, 100), IsColor(Blue));
    EXPECT_THAT(PixelAt(*shot, 5, 5), IsColor(Red));
    second->SetClearFlags(CameraClearFlags::SolidColor);
    // Now the second camera wipes the red with the black background it has from MakeCamera.
    EXPECT_THAT(PixelAt(*DrawFrame(), 5, 5), IsColor({0, 0, 0}));

    Screen::SetResolution(120, 60);
    shot = DrawFrame();
    EXPECT_EQ(shot->Width(), 120);
    EXPECT_EQ(shot->Height(), 60);
    EXPECT_THROW(Screen::SetResolution(0, 60), ArgumentError);
}

TEST_F(SceneDrawingTest, ConversionsBetweenScreenViewportAndWorldAgree) {
    const Ref<Camera> camera = MakeCamera({1, 2, -10});
    const Vector3 world = {2, 3, 0};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // The z of a screen point is its distance in front of the camera, here from -10 to 0.
    // ScreenToWorldPoint needs it to find the way back.
    EXPECT_NEAR(screen.z, 10, 1e-4);
    const Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, world.x, 1e-3);
    EXPECT_NEAR(back.y, world.y, 1e-3);
    // The point shares the camera's x of 1, so it falls on the middle of the viewport.
    EXPECT_NEAR(camera->WorldToViewportPoint({1, 2, 5}).x, 0.5f, 1e-5);
    const Ray ray = camera->ScreenPointToRay({Size / 2.0f, Size / 2.0f, 0});
    EXPECT_NEAR(ray.direction.z, 1, 1e-5);

    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    // The orthographic size is half the height of the view: the camera's y of 2 plus 5 gives 7,
    // the top edge.
    EXPECT_NEAR(camera->WorldToScreenPoint({1, 7, 0}).y, Size, 1e-3);
}

TEST_F(SceneDrawingTest, RenderOnDemandIntoATextureAndBlitThroughPasses) {
    const Ref<Camera> camera = MakeCamera({0, 0, -10});
    // A disabled camera must still draw when Render is called on it directly.
    camera->SetEnabled(false);
    camera->SetBackgroundColor(Color::Red());
    const Ref<RenderTexture> target = RenderTexture::GetTemporary(64, 32, 24);
    camera->SetTargetTexture(target);
    camera->Render();

    // Two passes that each add a quarter of green, read back through a copy.
    const char* vertex = R"(
uniform mat4 zq_MatrixMVP;
in vec3 in_Position;
in vec2 in_UV;
out vec2 v_UV;
void main() { gl_Position = zq_MatrixMVP * vec4(in_Position, 1.0); v_UV = in_UV; })";
    const char* fragment = R"(
uniform sampler2D _MainTex;
in vec2 v_UV;
out vec4 fragColor;
void main() { fragColor = vec4(0.0, 0.25, 0.0, 1.0); })";
    // The blend adds each pass to what is already there. With the depth test always passing and
    // culling off, neither pass can be dropped.
    Shader::Pass pass = {.vertex = vertex,
                         .fragment = fragment,
                         .blend = "One One",
                         .zWrite = false,
                         .zTest = "Always",
                         .cull = "Off"};
    const auto material = New<Material>(Shader::Create("Test/AddGreen", {{.passes = {pass, pass}}}));
    const Ref<RenderTexture> copy = RenderTexture::GetTemporary(64, 32);
    // The plain blit fills the copy with red. The blit with the material then adds 0.25 green in
    // each of two passes, which makes 0.5 or about 128, while red stays at 255 because the passes
    // add none.
    Graphics::Blit(target, copy);
    Graphics::Blit(target, copy, material);

    // ReadPixels reads from the active render texture, so the copy is made active for the read and
    // let go afterwards.
    RenderTexture::SetActive(copy);
    auto read = New<Texture2D>(64, 32);
    read->ReadPixels({0, 0, 64, 32}, 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_THAT(Color32(read->GetPixel(10, 10)), IsColor({255, 128, 0}));

    RenderTexture::ReleaseTemporary(target);
    RenderTexture::ReleaseTemporary(copy);
    // Both textures wait in the pool now. A request with the target's size and depth must get that
    // very texture back, not the copy, which was asked for without a depth.
    EXPECT_EQ(RenderTexture::PooledCount(), 2);
    EXPECT_EQ(RenderTexture::GetTemporary(64, 32, 24), target);
}

TEST_F(SceneDrawingTest, ScreenshotsEncodeAsPngAndJpegThatDecodeAgain) {
    const Ref<Canvas> canvas = MakeOverlay();
    MakeImage(canvas->transform(), {0, 0}, {100, 200}, Color::Red());
    const Ref<Texture2D> shot = DrawFrame();

    auto png = New<Texture2D>();
    ASSERT_TRUE(png->LoadImage(shot->EncodeToPNG()));
    EXPECT_EQ(png->Width(), Size);
    // PNG loses nothing, so every pixel must match. JPEG does lose detail, so its picture is
    // sampled only at columns 20 and 180, far from the edge at 100.
    EXPECT_EQ(png->Pixels(), shot->Pixels());

    auto jpeg = New<Texture2D>();
    ASSERT_TRUE(jpeg->LoadImage(shot->EncodeToJPG(95)));
    EXPECT_THAT(Color32(jpeg->GetPixel(20, 150)), IsColor(Red));
    EXPECT_THAT(Color32(jpeg->GetPixel(180, 150)), IsColor({0, 0, 0}));
}

TEST_F(SceneDrawingTest, AResolutionOtherThanTheWindowsIsDrawnWholeAndTheWindowsOwnOneAfterIt) {
    const Ref<Canvas> canvas = MakeOverlay();
    const Ref<Image> corner = MakeImage(canvas->transform(), {0, 0}, {20, 20}, Color::Red());
    struct Case {
        int width;
        int height;
    };
    // Wider and lower than the window's surface, then its own size again.
    for (const Case c : {Case{300, 120}, Case{Size, Size}}) {
        Screen::SetResolution(c.width, c.height);
        // The position depends on the resolution just set. At 300 by 120 the square starts at
        // (280, 100), so (295, 115) is red and (275, 115), 5 columns to its left, is background.
        corner->rectTransform().SetAnchoredPosition(
            {static_cast<float>(c.width - 20), static_cast<float>(c.height - 20)});
        const Ref<Texture2D> shot = DrawFrame();
        // Asserted, because the samples near the far corner would lie outside a smaller shot.
        ASSERT_EQ(shot->Width(), c.width);
        ASSERT_EQ(shot->Height(), c.height);
        EXPECT_THAT(PixelAt(*shot, c.width - 5, c.height - 5), IsColor(Red)) << c.width << "x" << c.height;
        EXPECT_THAT(PixelAt(*shot, c.width - 25, c.height - 5), IsColor({0, 0, 0}));
    }
}

TEST_F(SceneDrawingTest, DamagedOrHugeImagesAreRefusedByName) {
    Bytes damaged = New<Texture2D>(4, 4)->EncodeToPNG();
    damaged.resize(damaged.size() / 2);
    EXPECT_THAT([&] { ImageCodec::Decode(damaged, "dice.png"); },
                testing::ThrowsMessage<FormatError>(testing::HasSubstr("dice.png")));

    // A header that claims 100000 by 100000 pixels.
    Bytes huge = New<Texture2D>(1, 1)->EncodeToPNG();
    huge[16] = 0x00;
    huge[17] = 0x01;
    huge[18] = 0x86;
    huge[19] = 0xA0;
    EXPECT_THAT([&] { ImageCodec::Decode(huge, "board.png"); },
                testing::ThrowsMessage<FormatError>(testing::HasSubstr("board.png")));

    auto texture = New<Texture2D>(2, 2);
    // Unlike Decode, LoadImage does not throw on bad bytes: it returns false, logs one error and
    // leaves the texture at its old size.
    EXPECT_FALSE(texture->LoadImage({'n', 'o', 'p', 'e'}));
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(TakeErrors().size(), 1u);

    // The face names vertices 2 and 3, though the text gives only one.
    EXPECT_THAT([] { Mesh::FromObj("v 0 0 0\nf 1 2 3\n", "broken.obj"); },
                testing::ThrowsMessage<FormatError>(testing::HasSubstr("broken.obj")));
    EXPECT_THAT([] { Shader::Create("Broken", {{.passes = {{.blend = "Sideways"}}}}); },
                testing::ThrowsMessage<FormatError>(testing::HasSubstr("Broken")));
}

TEST_F(SceneDrawingTest, ObjMeshesReadWithTheirFacesAndBounds) {
    const Ref<Mesh> mesh = Mesh::FromObj("v 0 0 0\nv 1 0 0\nv 0 2 0\nv 1 2 0\nf 1 2 4 3\n", "square.obj");
    // The face with four corners is split into two triangles, and each triangle corner has a
    // vertex of its own: 2 * 3 = 6, not the 4 that the text lists.
    EXPECT_EQ(mesh->VertexCount(), 6);
    EXPECT_EQ(mesh->Triangles().size(), 6u);
    EXPECT_NEAR(mesh->GetBounds().size.y, 2, 1e-6);
    // The text gives no normals, so they are worked out on reading and must have length 1.
    EXPECT_NEAR(mesh->Normals()[0].Magnitude(), 1, 1e-5);
}

} // namespace
} // namespace Testing
