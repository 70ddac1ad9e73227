#pragma once

#include "runtime/ref.h"
#include "scene/component.h"
#include "scene/scene_object.h"

namespace ZqFrame {

/// Counts the edits of a list's cells: every rebuild, clear or refill of the set of cells, or of the data
/// that they show, calls `Changed`.
class ListEdits {
public:
    void Changed() { ++_count; }
    int Count() const { return _count; }

private:
    int _count = 0;
};

/// The one rule of every list for walking its own cells. Switching a cell on or off, moving it under another
/// parent, cloning it or calling a script runs handlers at once, and a handler may clear, refill or shrink
/// the list, or destroy the cell, the list or its page. A walk takes a `ListWalk` before it calls out, and
/// after each call goes on only while `Intact()`; what it had read of the list before is then read again,
/// never trusted. The walk keeps the list in memory, so a destroyed one can still be asked.
class ListWalk {
public:
    ListWalk(Engine::Component& list, const ListEdits& edits)
        : _list(&list), _edits(&edits), _seen(edits.Count()) {}

    /// False once the list has been destroyed, or edited since the walk began.
    bool Intact() const { return _list && _edits->Count() == _seen; }

    /// Switches the cell on or off, when it is not so already, and answers whether the walk may go on: the
    /// list intact and the cell not destroyed.
    bool Switch(Engine::SceneObject& cell, bool active) const {
        const Engine::Ref<Engine::SceneObject> keep(&cell);
        if (cell.ActiveSelf() != active) {
            cell.SetActive(active);
        }
        return Intact() && keep;
    }

private:
    Engine::Ref<Engine::Component> _list;
    const ListEdits* _edits;
    int _seen;
};

} // namespace ZqFrame
