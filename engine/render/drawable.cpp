/*
 * Keeps the list of drawables, in which each knows its own index, so that leaving takes constant
 * time: the last one moves into the gap.
 */
#include "render/drawable.h"

#include "runtime/lifetime.h"

namespace Engine {
namespace {

std::vector<Drawable*>& List() {
    return Immortal<std::vector<Drawable*>>();
}

} // namespace

Drawable::~Drawable() {
    LeaveDrawing();
}

const std::vector<Drawable*>& Drawable::All() {
    return List();
}

void Drawable::JoinDrawing() {
    if (_place >= 0) {
        return;
    }
    _place = static_cast<int>(List().size());
    List().push_back(this);
}

void Drawable::LeaveDrawing() {
    if (_place < 0) {
        return;
    }
    auto& list = List();
    Drawable* last = list.back();
    list[static_cast<std::size_t>(_place)] = last;
    // If this is the last one itself, `_place` must be cleared after this line.
    last->_place = _place;
    list.pop_back();
    _place = -1;
}

} // namespace Engine
