/*
 * Remembers the last created BattleWorldObject through a weak reference, which does not keep that
 * object alive.
 */
#include "shell/stages/battle_world_object.h"

namespace ZqFrame {
namespace {

Engine::Weak<BattleWorldObject>& Latest() {
    static Engine::Weak<BattleWorldObject> latest;
    return latest;
}

} // namespace

Engine::Ref<BattleWorldObject> BattleWorldObject::Instance() {
    return Latest().Lock();
}

void BattleWorldObject::OnCreate() {
    Latest() = this;
}

} // namespace ZqFrame
