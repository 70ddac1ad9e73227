/*
 * Keeps the active raycasters in the order of their activation; the event system goes through a
 * copy of this list.
 */
#include "input/base_raycaster.h"

#include "runtime/lifetime.h"

#include <algorithm>

namespace Engine {
namespace {

std::vector<BaseRaycaster*>& List() {
    return Immortal<std::vector<BaseRaycaster*>>();
}

} // namespace

const std::vector<BaseRaycaster*>& BaseRaycaster::All() {
    return List();
}

void BaseRaycaster::OnActivate() {
    List().push_back(this);
}

void BaseRaycaster::OnDeactivate() {
    std::erase(List(), this);
}

} // namespace Engine
