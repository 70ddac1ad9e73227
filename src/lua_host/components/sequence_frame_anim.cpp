#include "lua_host/components/sequence_frame_anim.h"

#include "runtime/console.h"
#include "scene/scene_object.h"
#include "scene/time.h"

namespace ZqLua {

using namespace Engine;

void SequenceFrameAnim::OnCreate() {
    target = sceneObject().GetComponent<Image>();
    if (spritesList.empty()) {
        Console::LogError("没有添加序列帧！！！");
    }
}

void SequenceFrameAnim::Reset() {
    curFrame = 0;
    fDelta = 0;
}

void SequenceFrameAnim::Play(int iFrame) {
    if (spritesList.empty()) {
        return;
    }
    curFrame = iFrame >= 0 && iFrame < static_cast<int>(spritesList.size()) ? iFrame : 0;
    if (Image* image = target.Get()) {
        image->SetSprite(spritesList[curFrame]);
    }
}

void SequenceFrameAnim::Tick() {
    fDelta += Time::DeltaTime();
    if (fDelta > stepInterval) {
        fDelta = 0;
        Play(curFrame + 1);
    }
}

} // namespace ZqLua
