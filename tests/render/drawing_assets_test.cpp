/*
 * Packs asset files into bundles, loads them back and checks both their data and how they draw;
 * further tests cover the built-in shaders and the meshes of sprites. Art supplies a small set
 * whose atlas and material refer to other files of the same set, so loading one asset has to
 * resolve others. Damaged files are expected to fail while being packed, before a bundle could be
 * loaded. Drawing goes through the fixture's window, with a camera and a mesh in place of a
 * canvas.
 */
#include "bundle/bundle.h"
#include "render/drawing_fixture.h"
#include "render/mesh_renderer.h"
#include "render/shader_program.h"
#include "render/sprite.h"

namespace Testing {
namespace {

using namespace Engine;

// Makes a one-coloured picture and returns the encoded file as a string, the form in which Files
// holds its contents. Copying by iterators keeps zero bytes, which a PNG contains. The width is
// widened before the multiplication, so the pixel count is not computed in int.
std::string Png(int width, int height, Color32 color) {
    auto texture = New<Texture2D>(width, height);
    texture->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(width) * height, color));
    const Bytes file = texture->EncodeToPNG();
    return {file.begin(), file.end()};
}

/// A shader with a keyword that swaps its colour, and a cheaper fallback below a level of detail.
constexpr const char* FlatShader = R"({
    "ShaderName": "Test/Flat",
    "Keywords": ["USE_GREEN"],
    "SubShaders": [
        {"lod": 300, "tags": {"ParticleMask": "true"}, "passes": [{"vertex": "uniform mat4 zq_MatrixMVP; in vec3 in_Position; void main() { gl_Position = zq_MatrixMVP * vec4(in_Position, 1.0); }",
                                 "fragment": "uniform vec4 _Color; out vec4 fragColor; void main() {\n#ifdef USE_GREEN\nfragColor = vec4(0.0, 1.0, 0.0, 1.0);\n#else\nfragColor = _Color;\n#endif\n}",
                                 "cull": "Off"}]},
        {"lod": 100, "passes": [{"vertex": "uniform mat4 zq_MatrixMVP; in vec3 in_Position; void main() { gl_Position = zq_MatrixMVP * vec4(in_Position, 1.0); }",
                                 "fragment": "out vec4 fragColor; void main() { fragColor = vec4(0.0, 0.0, 1.0, 1.0); }",
                                 "cull": "Off"}]}
    ]
})";

// A leading bar in a reference names another asset: the atlas cuts the 16 by 8 dice picture into
// two 8 by 8 sprites, and the material takes its shader from flat. The slab is a square with sides
// of 10 around the origin, given as one face of four corners.
const Files Art = {
    {"bundles/art/dice.png", Png(16, 8, {255, 255, 255, 255})},
    {"bundles/art/faces.atlas", R"({"Texture": "|dice", "Entries": [
        {"name": "one", "rect": [0, 0, 8, 8], "border": [2, 2, 2, 2]},
        {"name": "two", "rect": [8, 0, 8, 8]}]})"},
    {"bundles/art/flat.shader", FlatShader},
    {"bundles/art/red.mat", R"({"Shader": "|flat", "Colors": {"_Color": "#ff0000"}, "RenderQueue": 2100})"},
    {"bundles/art/slab.obj", "v -5 -5 0\nv 5 -5 0\nv 5 5 0\nv -5 5 0\nf 1 2 3 4\n"},
};

using DrawingAssetsTest = DrawingTest;

TEST_F(DrawingAssetsTest, ImagesAtlasesShadersMaterialsAndMeshesLoadFromBundles) {
    Pack(Art);
    const Ref<Bundle> art = Bundle::LoadFromFile(BundlePath("art"));
    const Ref<Texture2D> dice = art->Load<Texture2D>("dice");
    ASSERT_TRUE(dice);
    EXPECT_EQ(dice->Width(), 16);
    const Ref<SpriteAtlas> faces = art->Load<SpriteAtlas>("faces");
    ASSERT_TRUE(faces);
    EXPECT_EQ(faces->SpriteCount(), 2);
    EXPECT_EQ(faces->GetSprite("one")->Border(), Vector4(2, 2, 2, 2));
    EXPECT_EQ(faces->GetSprite("two")->GetRect(), Rect(8, 0, 8, 8));
    // The atlas must share the texture already loaded and not bring a second copy.
    EXPECT_EQ(faces->GetSprite("two")->GetTexture(), dice);

    const Ref<Material> red = art->Load<Material>("red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->RenderQueue(), 2100);
    // The material file sets no tags, so this value comes from the shader's first subshader. A tag
    // found nowhere gives the fallback passed in.
    EXPECT_EQ(red->GetTag("ParticleMask", false), "true");
    EXPECT_EQ(red->GetTag("RenderType", false, "none"), "none");
    auto camera = New<SceneObject>("Camera")->AddComponent<Camera>();
    // Placed on the z axis in front of the slab, the camera sees its middle at the centre of the
    // screen, pixel (100, 100).
    camera->transform().SetPosition({0, 0, -10});
    auto slab = New<SceneObject>("Slab");
    slab->AddComponent<MeshFilter>()->SetSharedMesh(art->Load<Mesh>("slab"));
    slab->AddComponent<MeshRenderer>()->SetSharedMaterial(red);
    EXPECT_THAT(PixelAt(*DrawFrame(), 100, 100), IsColor({255, 0, 0}));

    // The keyword selects the branch that writes green and ignores _Color.
    red->EnableKeyword("USE_GREEN");
    EXPECT_THAT(PixelAt(*DrawFrame(), 100, 100), IsColor({0, 255, 0}));
    // A limit of 200 rules out the subshader of level 300 and leaves the one of level 100, which
    // draws blue whatever the keyword or colour.
    Shader::SetGlobalMaximumLOD(200);
    EXPECT_THAT(PixelAt(*DrawFrame(), 100, 100), IsColor({0, 0, 255}));
    // The shader's own limit of 50 is below both levels, so no subshader remains.
    red->GetShader()->SetMaximumLOD(50);
    EXPECT_FALSE(red->GetShader()->IsSupported());
}

// Finding a shader does not prove that it compiles, so the program of each is requested too. The
// name is added to the messages because the loop shares its checks.
TEST_F(DrawingAssetsTest, TheBuiltInShadersCompile) {
    for (const char* name : {"UI/Default", "UI/Overlay", "Sprites/Default", "Unlit/Texture", "Unlit/Color",
                             "Standard", "Hidden/BlitCopy"}) {
        const Ref<Shader> shader = Shader::Find(name);
        ASSERT_TRUE(shader) << name;
        EXPECT_NO_THROW(shader->Program(0, {})) << name;
    }
    EXPECT_FALSE(Shader::Find("No/Such"));
}

TEST_F(DrawingAssetsTest, TightSpritesCoverOnlyWhatIsVisible) {
    // 32 by 16 pixels, transparent but for an 8 by 8 block in the upper right.
    auto texture = New<Texture2D>(32, 16);
    // Pixels are stored row by row from the bottom, so (x, y) is at y * 32 + x.
    std::vector<Color32> pixels(32 * 16);
    for (int y = 8; y < 16; ++y) {
        for (int x = 24; x < 32; ++x) {
            pixels[static_cast<std::size_t>(y) * 32 + x] = {255, 255, 255, 255};
        }
    }
    texture->SetPixels32(pixels);
    const Ref<Sprite> tight = Sprite::Create(texture, {0, 0, 32, 16}, {0, 0});
    ASSERT_EQ(tight->Vertices().size(), 4u);
    // With the pivot at zero, vertices are pixels from the rectangle's lower left corner, so the
    // mesh starts at the visible block. Its texture coordinates are 24 / 32 = 0.75 and 8 / 16 =
    // 0.5.
    EXPECT_EQ(tight->Vertices()[0], Vector2(24, 8));
    EXPECT_EQ(tight->Vertices()[2], Vector2(32, 16));
    EXPECT_EQ(tight->Uv()[0], Vector2(0.75f, 0.5f));
    const Ref<Sprite> full =
        Sprite::Create(texture, {0, 0, 32, 16}, {0.5f, 0.5f}, 100, SpriteMeshType::FullRect);
    // The full rectangle ignores transparency, and a centred pivot moves its corner to minus half
    // of 32 by 16.
    EXPECT_EQ(full->Vertices()[0], Vector2(-16, -8));
    // The rectangle is 64 wide and the texture only 32.
    EXPECT_THROW(Sprite::Create(texture, {0, 0, 64, 16}), ArgumentError);
}

TEST_F(DrawingAssetsTest, ADamagedFileIsRefusedByName) {
    struct Case {
        std::string path;
        std::string content;
    };
    // The cut picture keeps its 33 bytes of signature and header but no complete chunk after them.
    // The mesh's face uses vertices 2 and 3 where only one exists, the shader names unknown blend
    // factors, and the material asks for a shader that cannot be found.
    const Case cases[] = {
        {"bundles/art/broken.png", Png(4, 4, {}).substr(0, 40)},
        {"bundles/art/broken.obj", "v 0 0 0\nf 1 2 3\n"},
        {"bundles/art/broken.shader",
         R"({"ShaderName": "Broken", "SubShaders": [{"passes": [{"blend": "Up Down"}]}]})"},
        {"bundles/art/broken.mat", R"({"ShaderName": "No/Such"})"},
    };
    // Each file is packed alone, so one failure cannot hide another. The message must contain the
    // file's name, so that whoever packs can tell which file to mend.
    for (const Case& c : cases) {
        EXPECT_THAT([&] { Pack({{c.path, c.content}}); },
                    testing::ThrowsMessage<std::exception>(testing::HasSubstr("broken")))
            << c.path;
    }
}

} // namespace
} // namespace Testing
