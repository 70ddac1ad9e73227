#pragma once

#include "runtime/lifetime.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ZqAction::Detail {

/// The per-frame table of the action manager and the scheduler: one entry a key, kept in the order the keys
/// came and walked in place once a frame. Entries are found and removed by their key only, never by a
/// position that a caller saved.
///
/// An entry removed during a walk is freed when the walk ends, since the walk may still be inside it, and its
/// slot stays held for the key: added again before the walk ends, the key takes its slot back, so the walk
/// still reaches the new entry when that slot lies ahead. A key that is new during a walk is first visited by
/// the next one.
template <class Key, class Entry>
class SlotTable {
public:
    Entry* Find(const Key& key) const {
        const auto found = _index.find(key);
        return found == _index.end() ? nullptr : _slots[found->second].entry.get();
    }

    /// The entry of the key, made empty when the key has none.
    Entry& Add(const Key& key) {
        const auto [found, isNew] = _index.try_emplace(key, _slots.size());
        if (isNew) {
            _slots.push_back({key, std::make_unique<Entry>()});
            return *_slots.back().entry;
        }
        Slot& slot = _slots[found->second];
        if (!slot.entry) {
            slot.entry = std::make_unique<Entry>();
            --_holes;
        }
        return *slot.entry;
    }

    /// Takes the key's entry off. Outside a walk it is freed at once, after the table has let go of it, so
    /// that what its end sets off finds the table whole.
    void Remove(const Key& key) {
        const auto found = _index.find(key);
        if (found == _index.end() || !_slots[found->second].entry) {
            return;
        }
        const std::size_t position = found->second;
        std::unique_ptr<Entry> entry = std::move(_slots[position].entry);
        ++_holes;
        if (_walking) {
            _held.push_back(position);
            _freed.push_back(std::move(entry));
            return;
        }
        _index.erase(found);
        if (_holes > MinHoles && _holes > LiveCount()) {
            Compact();
        }
    }

    bool Empty() const { return LiveCount() == 0; }
    std::size_t LiveCount() const { return _slots.size() - _holes; }

    /// The entry in a slot of the running walk, or null for a hole or a slot past the end.
    Entry* At(std::size_t slot) const { return slot < _slots.size() ? _slots[slot].entry.get() : nullptr; }

    /// Every live entry's key, in order: a copy to act on when the acts may change the table.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        keys.reserve(LiveCount());
        for (const Slot& slot : _slots) {
            if (slot.entry) {
                keys.push_back(slot.key);
            }
        }
        return keys;
    }

    /// Calls `visit` (entry) for every live entry, in order; `visit` must not change the table.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const Slot& slot : _slots) {
            if (slot.entry) {
                visit(*slot.entry);
            }
        }
    }

    /// Calls `visit` (entry, slot, slot count) for every entry that holds a slot when the walk starts, in
    /// order; `visit` may add and remove entries. A walk started inside another one visits nothing.
    template <class Visit>
    void Walk(Visit visit) {
        if (_walking) {
            return;
        }
        Compact();
        _walking = true;
        const Engine::ScopeExit done([this] { EndWalk(); });
        const std::size_t count = _slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Entry* entry = _slots[i].entry.get()) {
                visit(*entry, i, count);
            }
        }
    }

    bool Walking() const { return _walking; }

private:
    /// Holes that removals outside a walk may leave before they close them.
    static constexpr std::size_t MinHoles = 64;

    struct Slot {
        Key key;
        std::unique_ptr<Entry> entry;
    };

    void EndWalk() {
        _walking = false;
        for (const std::size_t position : _held) {
            if (!_slots[position].entry) {
                _index.erase(_slots[position].key);
            }
        }
        _held.clear();
        // Freed last: an entry's end may reach the table again.
        const std::vector<std::unique_ptr<Entry>> freed = std::exchange(_freed, {});
    }

    void Compact() {
        if (_holes == 0) {
            return;
        }
        std::size_t kept = 0;
        for (Slot& slot : _slots) {
            if (!slot.entry) {
                continue;
            }
            if (&slot != &_slots[kept]) {
                _slots[kept] = std::move(slot);
                _index[_slots[kept].key] = kept;
            }
            ++kept;
        }
        _slots.resize(kept);
        _holes = 0;
    }

    std::vector<Slot> _slots;
    std::unordered_map<Key, std::size_t> _index;
    /// Slots emptied during the running walk, held for their keys until it ends.
    std::vector<std::size_t> _held;
    std::vector<std::unique_ptr<Entry>> _freed;
    std::size_t _holes = 0;
    bool _walking = false;
};

} // namespace ZqAction::Detail
