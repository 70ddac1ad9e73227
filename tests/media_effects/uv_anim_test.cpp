/*
 * Checks how `UVanim` cuts a sheet into tiles and plays them by swapping the mesh of a
 * `MeshFilter`. `Sheet` sets up an animator, running frames lets it build its meshes, and `Shown`
 * turns the mesh on the filter back into a tile index. The last entry of `meshes` is the blank
 * one, so a 2 by 2 grid has five. Sets are shared through the static `UVanim::table`, so animators
 * with the same quad, material and grid use the same meshes.
 */
#include "media/sprite_sheet/uv_anim.h"
#include "render/material.h"
#include "render/mesh_renderer.h"
#include "scene/scene_object.h"
#include "support/allocations.h"
#include "support/engine_test.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

class UVanimTest : public EngineTest {
protected:
    UVanimTest() {
        quad = Mesh::Quad();
        fire->SetName("Fire");
    }

    /// An animator on a quad with the fire material, inactive until `Start`.
    Ref<UVanim> Sheet(int columns, int rows, float framesPerSecond = 10, bool loop = true) {
        const auto object = New<SceneObject>("Effect");
        // Kept inactive while the fields are filled in, so that the animator starts with the final
        // grid and rate.
        object->SetActive(false);
        object->AddComponent<MeshFilter>()->SetSharedMesh(quad);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(fire);
        const auto animator = object->AddComponent<UVanim>();
        animator->uvAnimationTileX = columns;
        animator->uvAnimationTileY = rows;
        animator->framesPerSecond = framesPerSecond;
        animator->loop = loop;
        object->SetActive(true);
        return animator;
    }

    /// The tile a mesh frames, as (left, bottom, right, top), or none for the blank mesh.
    static Vector4 Frame(const Mesh& mesh) { return Frame(mesh.Uv()); }

    static Vector4 Frame(const std::vector<Vector2>& uv) {
        // The list form of `std::minmax` returns values, not references, so the bindings outlive
        // the temporary list. Taking the extremes makes the result independent of corner order; at
        // least four corners are needed.
        const auto [left, right] = std::minmax({uv[0].x, uv[1].x, uv[2].x, uv[3].x});
        const auto [bottom, top] = std::minmax({uv[0].y, uv[1].y, uv[2].y, uv[3].y});
        return {left, bottom, right, top};
    }

    /// The tile index the filter shows now, by the meshes of its animator; -1 for the blank mesh.
    static int Shown(const UVanim& animator) {
        const Ref<MeshFilter> filter = animator.meshFilter;
        // A mesh that is not in the list gives the list's size, 5 for a 2 by 2 grid, which the
        // range check on tiles catches. The meshes must be built already, as an empty list would
        // give 0.
        const auto found = std::ranges::find(animator.meshes, filter->SharedMesh());
        const auto index = static_cast<int>(found - animator.meshes.begin());
        return index + 1 == static_cast<int>(animator.meshes.size()) ? -1 : index;
    }

    Ref<Mesh> quad;
    Ref<Material> fire = New<Material>();
};

TEST_F(UVanimTest, TilesRunLeftToRightFromTheTopRow) {
    const auto sheet = Sheet(2, 2);
    RunFrames();
    ASSERT_EQ(sheet->meshes.size(), 5u);
    EXPECT_EQ(Frame(*sheet->meshes[0]), Vector4(0, 0.5f, 0.5f, 1));
    EXPECT_EQ(Frame(*sheet->meshes[1]), Vector4(0.5f, 0.5f, 1, 1));
    EXPECT_EQ(Frame(*sheet->meshes[3]), Vector4(0.5f, 0, 1, 0.5f));
    EXPECT_EQ(sheet->meshes[4]->Uv()[0], Vector2(2147483648.0f, 2147483648.0f));
    EXPECT_EQ(quad->Uv().size(), 4u) << "the quad itself is never touched";
}

TEST_F(UVanimTest, ARateOfAnyValueShowsOnlyTilesOfTheSheet) {
    // A negative rate, one that is not a number and two far beyond the range of an int: the tile
    // must stay within 0 to 3 for all of them.
    for (const float rate : {-10.0f, std::nanf(""), 1e30f, -1e30f}) {
        const auto sheet = Sheet(2, 2, rate);
        for (int frame = 0; frame < 8; ++frame) {
            RunFrames();
            EXPECT_GE(Shown(*sheet), 0) << rate;
            EXPECT_LT(Shown(*sheet), 4) << rate;
        }
    }
}

TEST_F(UVanimTest, AOneShotShowsEveryTileThenTheBlankMesh) {
    const auto sheet = Sheet(4, 4, 10, false);
    // Sixteen tiles and the blank mesh make 17 steps, or 1.7 seconds at 10 a second.
    EXPECT_FLOAT_EQ(sheet->TimeLen(), 1.7f);
    std::vector<int> shown;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames();
        // Only changes are recorded, so a tile held over several frames appears once.
        if (shown.empty() || shown.back() != Shown(*sheet)) {
            shown.push_back(Shown(*sheet));
        }
    }
    EXPECT_THAT(shown, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, -1));
    EXPECT_FALSE(sheet->isPlay);

    const auto fast = Sheet(3, 1, 90, false);
    RunFrames(3);
    EXPECT_EQ(Shown(*fast), -1) << "a frame rate that skips the last tile still ends";
}

TEST_F(UVanimTest, AnimatorsShareMeshesByQuadMaterialAndGrid) {
    const auto first = Sheet(2, 2);
    const auto second = Sheet(2, 2);
    const auto other = Sheet(4, 1);
    RunFrames();
    EXPECT_EQ(first->meshes, second->meshes);
    EXPECT_EQ(other->meshes.size(), 5u);
    EXPECT_NE(other->meshes[0], first->meshes[0]);
    EXPECT_EQ(Frame(*other->meshes[3]), Vector4(0.75f, 0, 1, 1));
    EXPECT_EQ(UVanim::table.size(), 2u);

    // These copied references do not keep the meshes alive; the animators using the set do. With
    // one user left all meshes stay, and when the last one goes they are destroyed and the table
    // entry is removed, leaving that of the 4 by 1 grid.
    const auto kept = first->meshes;
    Destroy(second->sceneObject());
    RunFrames();
    EXPECT_TRUE(std::ranges::all_of(kept, [](const Ref<Mesh>& mesh) { return static_cast<bool>(mesh); }));
    Destroy(first->sceneObject());
    RunFrames();
    EXPECT_FALSE(kept[0]);
    EXPECT_EQ(UVanim::table.size(), 1u);
}

TEST_F(UVanimTest, PlayingSwapsMeshesWithoutAllocating) {
    const auto sheet = Sheet(4, 4, 30);
    // Gets the building of the meshes out of the way, so that only playing is counted. The check
    // on `Shown` afterwards proves that swaps took place.
    RunFrames(3);
    EXPECT_EQ(CountAllocations([] { RunFrames(20); }), 0);
    EXPECT_NE(Shown(*sheet), 0);
}

TEST_F(UVanimTest, ANonQuadIsReportedAndAnEmptyFilterIdles) {
    quad = Mesh::Cube();
    Sheet(2, 2);
    RunFrames();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("animTX不能挂载在非quad上！    Effect")));

    const auto idle = Spawn<UVanim>("Idle");
    idle->sceneObject().AddComponent<MeshFilter>();
    RunFrames(3);
    EXPECT_TRUE(idle->meshes.empty());
    quad = Mesh::Quad();
    const auto still = Sheet(0, 0, 0);
    RunFrames(3);
    EXPECT_EQ(still->TimeLen(), 0);
    // (2^31 - 1) squared is about 4.611686e18, and a tenth of that is the expected length.
    // Multiplying the two counts as ints would overflow.
    still->uvAnimationTileX = still->uvAnimationTileY = std::numeric_limits<int>::max();
    still->framesPerSecond = 10;
    EXPECT_FLOAT_EQ(still->TimeLen(), 4.611686e17f) << "a grid of more tiles than an int counts";
}

TEST_F(UVanimTest, UpdateUVLeavesASetItCannotFrameAsItIs) {
    const auto unbuilt = Spawn<UVanim>("Unbuilt");
    EXPECT_TRUE(unbuilt->UpdateUV(3).empty());

    const auto sheet = Sheet(2, 2);
    RunFrames();
    sheet->uvs = quad->Uv();
    const int found = sheet->i3;
    // The corners of a quad are 0 to 3, so these lie just below, just above and far beyond.
    // Putting `i3` back shows that the corner alone stopped the framing.
    for (const int corner : {-1, 4, 1 << 30}) {
        sheet->i3 = corner;
        EXPECT_EQ(sheet->UpdateUV(1), quad->Uv()) << corner;
    }
    sheet->i3 = found;
    EXPECT_EQ(Frame(sheet->UpdateUV(1)), Vector4(0.5f, 0.5f, 1, 1));
}

} // namespace
} // namespace Testing
