/*
 * Plays a three-sprite animation one frame at a time and records the sprite index after each, from
 * activation to the wrap back to the first sprite.
 */
#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "lua_host/components/sequence_frame_anim.h"
#include "render/texture_2d.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using SequenceFrameAnimTest = EngineTest;

TEST_F(SequenceFrameAnimTest, ItStepsThroughTheSpritesAndStartsOver) {
    const Ref<SceneObject> object = New<SceneObject>("Flip");
    // The object stays inactive until the sprites and the interval are set, so the component first
    // becomes active with both in place.
    object->SetActive(false);
    object->AddComponent<RectTransform>();
    const Ref<Image> image = object->AddComponent<Image>();
    const Ref<ZqLua::SequenceFrameAnim> anim = object->AddComponent<ZqLua::SequenceFrameAnim>();
    for (int i = 0; i < 3; ++i) {
        anim->spritesList.push_back(Sprite::Create(New<Texture2D>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f}));
    }
    anim->stepInterval = 0.05f;
    object->SetActive(true);
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        RunFrames(1);
        frames.push_back(anim->CurrentFrame());
    }
    // The index moves on at the second, fourth and sixth frame; the last of these steps past index
    // 2 and lands on 0.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 0}));
    EXPECT_EQ(image->GetSprite(), anim->spritesList[0]);
    // Index 7 lies past the last sprite, 2, and leaves the animation at 0.
    anim->Play(7);
    EXPECT_EQ(anim->CurrentFrame(), 0);
}

} // namespace
} // namespace Testing
