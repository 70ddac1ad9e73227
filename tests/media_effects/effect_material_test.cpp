/*
 * Checks the effect component that turns its fields into a material: the key made from its
 * settings, the stepping through a tile sheet, the start delay, the render queue and the
 * rebuilding of the material. Quad builds each effect on an inactive object and activates it once
 * its fields are set, so creation already sees them. Later edits to fields reach the material
 * through RefreshParameter, RefreshChange, CreateMaterial or a setter such as SetMaskUOffset. Some
 * tests read the material's values and others draw a frame and compare the pixel at the centre. A
 * rebuild may start from a saved material found under the effect's key, and the effect then works
 * on its own copy.
 */
#include "bundle/bundle.h"
#include "bundle/resources.h"
#include "media/effect_materials/effect_material_script.h"
#include "media/effect_materials/set_render_queue.h"
#include "render/camera.h"
#include "render/drawing_fixture.h"
#include "render/mesh.h"
#include "render/mesh_renderer.h"
#include "render/texture_2d.h"
#include "scene/scene_object.h"

namespace Testing {
namespace {

using namespace Engine;
using Effect = EffectMaterialScript;

/// A 1 x 1 quad filling a 200 x 200 view over a grey background, with the effect shaders of the package.
class EffectMaterialTest : public DrawingTest {
protected:
    EffectMaterialTest() {
        Pack({}, {SourceFolder() / "content/base"});
        camera = New<SceneObject>("Camera")->AddComponent<Camera>();
        camera->transform().SetPosition({0, 0, -10});
        camera->SetOrthographic(true);
        // The orthographic size is half the visible height, so 0.5 shows exactly 1 unit, the
        // height of the quad.
        camera->SetOrthographicSize(0.5f);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0.5f, 0.5f, 0.5f, 1});
    }

    /// An effect on the quad, set up by `setUp` before it is created.
    static Ref<Effect> Quad(const std::function<void(Effect&)>& setUp = {}) {
        const auto object = New<SceneObject>("Effect");
        // Inactive while it is assembled, so that the component does not start before `setUp` has
        // written its fields.
        object->SetActive(false);
        object->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Quad());
        // Find may not know the shader yet; in that case it is loaded by its resource name.
        const auto shader = Shader::Find("Effect_Mid/Alpha Blend");
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(
            New<Material>(shader ? shader : Resources::Load<Shader>("Effect_Mid/Alpha Blend")));
        const auto effect = object->AddComponent<Effect>();
        if (setUp) {
            setUp(*effect);
        }
        object->SetActive(true);
        return effect;
    }

    /// A 4 x 2 sheet whose tile k is one colour, tile 0 at the upper left.
    static Ref<Texture2D> Sheet() {
        auto texture = New<Texture2D>(4, 2);
        texture->SetFilterMode(FilterMode::Point);
        std::vector<Color32> pixels(8);
        for (int k = 0; k < 8; ++k) {
            const int row = k / 4;
            // Pixel rows run from the bottom up while tiles count from the top, hence the flipped
            // row. Tile 0 lands at index 4, the start of the upper row, and tile 6 at index 2 of
            // the lower one.
            pixels[static_cast<std::size_t>((1 - row) * 4 + k % 4)] = TileColor(k);
        }
        texture->SetPixels32(pixels);
        texture->Apply();
        return texture;
    }

    // Red rises and green falls by 30 per tile, so each of the 8 tiles has its own colour and no
    // channel leaves the byte range; tile 6 is (180, 75, 64).
    static Color32 TileColor(int k) {
        return {static_cast<std::uint8_t>(30 * k), static_cast<std::uint8_t>(255 - 30 * k), 64, 255};
    }

    // The tile's window into the texture: offset in x and y, then width and height as fractions of
    // the sheet.
    static Vector4 Window(const Effect& effect) { return effect.material->GetVector("_UVTile"); }

    Ref<Camera> camera;
};

TEST_F(EffectMaterialTest, TheKeyDigestsThePackedSettings) {
    // Two effects with equal settings must share one key, because the key is also the name under
    // which a saved material is looked up.
    const auto first = Quad();
    const auto second = Quad();
    EXPECT_EQ(first->EncodePropertyLess(), second->EncodePropertyLess());
    EXPECT_EQ(first->EncodePropertyLess().size(), 32u);
    EXPECT_TRUE(std::ranges::all_of(first->EncodePropertyLess(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
    })) << "upper-case hexadecimal, as the saved materials are named";

    // The byte positions are part of the key: moving a field would change each digest and detach
    // the materials already saved under the old ones.
    const auto packed = first->PackProperties();
    ASSERT_EQ(packed.size(), 1131u);
    EXPECT_EQ(packed[1], 1) << "Middle";
    EXPECT_EQ(packed[22], 1) << "rows at byte 22";
    EXPECT_EQ(packed[39], 0) << "forceSeparateAlpha";
    // Without textures the keyword text starts at byte 40 and takes 17 bytes; the rest of the
    // buffer must be zero, since leftover bytes would make equal settings digest differently.
    EXPECT_EQ(std::string(packed.begin() + 40, packed.begin() + 57), "MASK_OFF_FLOW_OFF");
    EXPECT_TRUE(std::all_of(packed.begin() + 57, packed.end(), [](std::uint8_t byte) { return byte == 0; }));

    // Each case changes one setting. The play-once flag and the flow curve are not part of the
    // key, so effects that differ just in these share a saved material; the other three changes
    // give a new key.
    const std::string base = first->EncodePropertyLess();
    const struct {
        const char* name;
        std::function<void(Effect&)> change;
        bool changes;
    } cases[] = {
        {"once", [](Effect& e) { e.once = true; }, false},
        {"the flow curve", [](Effect& e) { e.flowStrengthCurve = AnimationCurve::Linear(0, 0, 1, 1); },
         false},
        {"forceSeparateAlpha", [](Effect& e) { e.forceSeparateAlpha = true; }, true},
        {"a packed number", [](Effect& e) { e.brightness = 2; }, true},
        {"a texture", [](Effect& e) { e.mainTex = New<Texture2D>(1, 1); }, true},
    };
    for (const auto& c : cases) {
        const auto other = Quad(c.change);
        EXPECT_EQ(other->EncodePropertyLess() != base, c.changes) << c.name;
    }

    const auto named = [](std::string name) {
        auto texture = New<Texture2D>(1, 1);
        texture->SetName(std::move(name));
        return texture;
    };
    const auto all = Quad([&](Effect& e) {
        e.mainTex = named("fire");
        e.maskTex = named("mask");
        e.flowTex = named(std::string(300, 'f'));
    });
    const auto full = all->PackProperties();
    // With three textures set, the keywords move from byte 40 to 876, so their place depends on
    // the settings and is not a fixed offset.
    EXPECT_EQ(std::string(full.begin() + 876, full.begin() + 891), "MASK_ON_FLOW_ON");
    EXPECT_EQ(full[875], 0);
    // The flow texture's name starts at byte 591 and has 256 bytes. Of its 300 letters the last
    // one kept is at 846, and the next byte already belongs to something else.
    EXPECT_EQ(full[591 + 255], 'f') << "a long name is cut to its region";
    EXPECT_NE(full[591 + 256], 'f');
}

TEST_F(EffectMaterialTest, ASheetStepsThroughItsTilesAndAOneShotStopsOnTheLast) {
    const auto sheet = Quad([](Effect& e) {
        e.tileCol = 4;
        e.tileRow = 2;
        e.seqValue = 0.1f;
        e.once = true;
    });
    RunFrames();
    // Tile 0 is the upper left one, so its window starts at y = 0.5; each tile is 1/4 wide and 1/2
    // high.
    EXPECT_EQ(Window(*sheet), Vector4(0, 0.5f, 0.25f, 0.5f));
    std::vector<int> tiles = {sheet->tile};
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames();
        // Records a tile when it changes, so the list holds the order of the tiles and not the
        // frames spent on each.
        if (tiles.back() != sheet->tile) {
            tiles.push_back(sheet->tile);
        }
        if (sheet->tile == 4) {
            EXPECT_EQ(Window(*sheet), Vector4(0, 0, 0.25f, 0.5f));
        }
    }
    // After tile 7 the counter goes back to 0 and stays there, so a finished one-shot is
    // recognised by bUvAnimEnd and its window, not by `tile`.
    EXPECT_THAT(tiles, testing::ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 0));
    EXPECT_TRUE(sheet->bUvAnimEnd);
    EXPECT_EQ(Window(*sheet), Vector4(0.75f, 0, 0.25f, 0.5f)) << "it stays on its last tile";

    const auto fixed = Quad([](Effect& e) {
        e.tileCol = 2;
        e.tileRow = 2;
        e.seqType = Effect::SeqType::FixedFrame;
        // The fraction is dropped and the rest wraps around the sheet: 9.7 becomes 9, and 9 % 4 is
        // tile 1.
        e.seqValue = 9.7f;
    });
    const auto fast = Quad([](Effect& e) {
        e.tileCol = 2;
        e.tileRow = 2;
    });
    RunFrames(3);
    EXPECT_EQ(fixed->tile, 1);
    // The time per tile is held at no less than EPSILON. Even then a frame advances one tile at
    // most: frames 1, 2 and 3 show tiles 0, 1 and 2.
    EXPECT_EQ(fast->seqValue, Effect::EPSILON);
    EXPECT_EQ(fast->tile, 2) << "one tile a frame after the first";
}

TEST_F(EffectMaterialTest, NumbersBeyondTheIntRangeStillPickATileOfTheSheet) {
    constexpr int Most = std::numeric_limits<int>::max();
    struct Case {
        Effect::SeqType type;
        float seqValue;
        int columns;
        int rows;
        int tileBefore;
        int expected;
    };
    // The value and the tile count both have to stay within int. 3e9 is held to 2147483647, which
    // % 4 gives tile 3, and a NaN picks tile 0. Most x 2 tiles exceed the range, and the results
    // fit a count held to Most: Most % Most is 0, and the step after tile Most - 1 wraps to 0.
    const Case cases[] = {
        {Effect::SeqType::FixedFrame, 3e9f, 2, 2, 0, Most % 4},
        {Effect::SeqType::FixedFrame, std::numeric_limits<float>::quiet_NaN(), 2, 2, 0, 0},
        {Effect::SeqType::FixedFrame, 1e10f, Most, 2, 0, 0},
        {Effect::SeqType::TimeSequence, 0.01f, Most, 2, Most - 1, 0},
    };
    for (const Case& c : cases) {
        const auto effect = Quad([&](Effect& e) {
            e.seqType = c.type;
            e.seqValue = c.seqValue;
            e.tileCol = c.columns;
            e.tileRow = c.rows;
        });
        RunFrames();
        // Written after a first frame, so that starting the effect cannot reset it and the next
        // frame steps from this tile.
        effect->tile = c.tileBefore;
        RunFrames();
        EXPECT_EQ(effect->tile, c.expected) << c.seqValue << " on " << c.columns << " x " << c.rows;
        Destroy(effect->sceneObject());
    }
}

TEST_F(EffectMaterialTest, ADelayHidesTheEffectUntilItEndsEvenOnASingleTile) {
    // An effect with a single tile has nothing to step through and would switch itself off, so one
    // column checks that it keeps running until its delay is over.
    for (const int columns : {4, 1}) {
        SCOPED_TRACE(columns);
        const auto late = Quad([&](Effect& e) {
            e.tileCol = columns;
            e.delay = 0.5f;
            e.seqValue = 10;
        });
        RunFrames();
        EXPECT_EQ(late->material->GetColor().a, 0);
        // After 13 frames the 0.5 seconds have not yet passed; the 6 frames that follow take it
        // beyond them.
        RunFrames(12);
        EXPECT_EQ(late->material->GetColor().a, 0);
        RunFrames(6);
        EXPECT_EQ(late->material->GetColor().a, 1);
        EXPECT_TRUE(late->bDelayStart);
    }
    const auto still = Quad();
    RunFrames();
    EXPECT_FALSE(still->Enabled()) << "nothing to animate";
    // The layer picks the queue: the middle layer draws at 3000, Front one earlier at 2999 and
    // Back one later at 3001.
    EXPECT_EQ(still->material->RenderQueue(), 3000);
    const auto front = Quad([](Effect& e) { e.layer = Effect::LayerMode::Front; });
    EXPECT_EQ(front->material->RenderQueue(), 2999);
    front->layer = Effect::LayerMode::BackOffset;
    // Assigning the field alone does not move the queue; the refresh applies the new layer.
    front->RefreshParameter();
    EXPECT_EQ(front->RenderQueue(), 2401);
}

TEST_F(EffectMaterialTest, TheSheetShowsItsTileOnScreenAndTheBlendModesDiffer) {
    const auto sheet = Quad([](Effect& e) {
        e.mainTex = Sheet();
        e.tileCol = 4;
        e.tileRow = 2;
        e.seqType = Effect::SeqType::FixedFrame;
        e.seqValue = 6;
    });
    sheet->RefreshChange();
    EXPECT_THAT(PixelAt(*DrawFrame(), 100, 100), IsColor(TileColor(6)));

    // A white texture leaves the tint colour as the sole source, which makes the blended result
    // easy to compute.
    sheet->mainTex = New<Texture2D>(1, 1);
    static_cast<Texture2D&>(*sheet->mainTex).SetPixels32({{255, 255, 255, 255}});
    static_cast<Texture2D&>(*sheet->mainTex).Apply();
    sheet->color = {0.4f, 0.4f, 0.4f, 0.5f};
    sheet->tileCol = 1;
    sheet->tileRow = 1;
    sheet->CreateMaterial();
    sheet->RefreshChange();
    // Alpha blending: 0.4 * 0.5 + 0.5 * 0.5 = 0.45, and 0.45 * 255 is about 115.
    EXPECT_NEAR(PixelAt(*DrawFrame(), 100, 100).r, 115, 2) << "0.5 grey under 0.4 at half";

    sheet->blend = Effect::BlendMode::Additive;
    // The offset itself is left at 0; the setter is called because it rebuilds the material, and
    // with it the shader for the new blend mode.
    sheet->SetMaskUOffset(0);
    EXPECT_EQ(sheet->material->GetShader()->Name(), "Effect_Mid/Additive");
    EXPECT_EQ(sheet->material->RenderQueue(), 3000);
    // Additive blending keeps the whole background: 0.5 + 0.4 * 0.5 = 0.7, and 0.7 * 255 is about
    // 179.
    EXPECT_NEAR(PixelAt(*DrawFrame(), 100, 100).r, 179, 2) << "0.5 grey plus 0.4 at half";
}

TEST_F(EffectMaterialTest, ARebuildWithoutSavedMaterialsKeepsTheTexturesAndOwnsTheRenderersCopy) {
    const auto effect = Quad([](Effect& e) {
        e.mainTex = Sheet();
        e.savematfile = false;
        e.blend = Effect::BlendMode::Additive;
        e.layer = Effect::LayerMode::Back;
    });
    // Kept to show that a rebuild does not leak: the reference turns false once the old copy is
    // destroyed, which is checked after a frame.
    const Ref<Material> before = effect->material;
    effect->SetMaskUOffset(0.25f);
    const auto renderer = effect->sceneObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->SharedMaterial().Get(), effect->material.Get())
        << "the parameters reach what is drawn";
    EXPECT_EQ(effect->material->GetShader()->Name(), "Effect_Mid/Additive");
    EXPECT_EQ(effect->material->GetTexture("_MainTex").Get(), effect->mainTex.Get());
    EXPECT_EQ(effect->material->GetVector("_MaskUVParam").x, 0.25f);
    EXPECT_EQ(effect->material->RenderQueue(), 3001);
    RunFrames();
    EXPECT_FALSE(before) << "the replaced copy is destroyed";
}

TEST_F(EffectMaterialTest, ARebuildCopiesTheSavedMaterialOfItsKeyAndNeverChangesIt) {
    // Computes the key an effect would have without activating it, so that the saved materials can
    // be packed under the right names before an effect looks for them.
    const auto keyOf = [](const std::function<void(Effect&)>& setUp) {
        const auto unborn = New<SceneObject>("Unborn");
        unborn->SetActive(false);
        const auto probe = unborn->AddComponent<Effect>();
        setUp(*probe);
        return probe->EncodePropertyLess();
    };
    const auto bright = [](Effect& e) { e.brightness = 3; };
    const auto dim = [](Effect& e) { e.brightness = 0.5f; };
    const std::string saved =
        R"({"Shader": "|Effect_Mid/Alpha Blend", "Floats": {"_Glow": 7}, "Keywords": ["SAVED"]})";
    // Stored under the key of an alpha-blended effect but made for the additive shader, so the
    // rebuild has to reject it by its shader although the name matches.
    const std::string foreign = R"({"Shader": "|Effect_Mid/Additive", "Floats": {"_Glow": 7}})";
    Pack({{"resources/AutoMaterial/" + keyOf(bright) + ".mat", saved},
          {"resources/AutoMaterial/" + keyOf(dim) + ".mat", foreign}},
         {SourceFolder() / "content/base"});

    const auto effect = Quad(bright);
    effect->SetMaskUOffset(0);
    const Ref<Material> original = Resources::Load<Material>("AutoMaterial/" + effect->EncodePropertyLess());
    ASSERT_TRUE(original);
    EXPECT_NE(effect->material, original);
    EXPECT_EQ(effect->material->GetFloat("_Glow"), 7) << "the copy starts from the saved material";
    // The effect adds its own keywords to those the copy brought along; the saved ones are not
    // cleared.
    EXPECT_THAT(effect->material->ShaderKeywords(), testing::ElementsAre("MASK_OFF", "_FLOW_OFF", "SAVED"));
    EXPECT_EQ(effect->material->GetFloat("_Brightness"), 3);
    EXPECT_EQ(effect->sceneObject().GetComponent<MeshRenderer>()->SharedMaterial(), effect->material);
    // The loaded material is shared through Resources, so writing the effect's keywords or numbers
    // into it would change it for each later user.
    EXPECT_THAT(original->ShaderKeywords(), testing::ElementsAre("SAVED"));
    EXPECT_NE(original->GetFloat("_Brightness"), 3);

    const auto other = Quad(dim);
    other->SetMaskUOffset(0);
    EXPECT_EQ(other->material->GetShader()->Name(), "Effect_Mid/Alpha Blend")
        << "a saved material of another shader is passed over";
    // 0 instead of the saved 7 shows that nothing was taken over from the rejected material, while
    // the effect's own brightness is still applied.
    EXPECT_EQ(other->material->GetFloat("_Glow"), 0);
    EXPECT_EQ(other->material->GetFloat("_Brightness"), 0.5f);
}

TEST_F(EffectMaterialTest, ARenderQueueIsHeldOnEveryMaterialBelow) {
    const auto effect = Quad();
    const auto holder = effect->sceneObject().AddComponent<SetRenderQueue>();
    // The effect's own layer asks for 3000, so reading 2450 after a frame shows that the holder's
    // value wins.
    holder->m_queue = 2450;
    RunFrames();
    EXPECT_EQ(effect->sceneObject().GetComponent<MeshRenderer>()->SharedMaterial()->RenderQueue(), 2450);
}

} // namespace
} // namespace Testing
