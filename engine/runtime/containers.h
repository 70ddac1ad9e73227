#pragma once

#include "runtime/errors.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

/// As the last parameter of a method, it gathers all of a script's remaining arguments.
template <class T>
struct Params : std::vector<T> {
    using std::vector<T>::vector;
    Params(std::vector<T> values) : std::vector<T>(std::move(values)) {}
};

/// Checks an index that may come from a script.
inline std::size_t CheckIndex(std::int64_t index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw RangeError("Index " + std::to_string(index) + " is out of range; the count is " +
                         std::to_string(count) + ".");
    }
    return static_cast<std::size_t>(index);
}

/// The element at an index that may come from a script.
template <class Sequence>
auto& At(Sequence& sequence, std::int64_t index) {
    return sequence[CheckIndex(index, sequence.size())];
}

template <class Container>
int CountOf(const Container& container) {
    return static_cast<int>(container.size());
}

/// The position of the first element equal to `value`, or -1.
template <class Sequence, class T>
int IndexOf(const Sequence& sequence, const T& value) {
    const auto found = std::find(sequence.begin(), sequence.end(), value);
    return found == sequence.end() ? -1 : static_cast<int>(found - sequence.begin());
}

/// Removes the first element equal to `value` and tells whether there was one.
template <class Sequence, class T>
bool RemoveFirst(Sequence& sequence, const T& value) {
    const auto found = std::find(sequence.begin(), sequence.end(), value);
    if (found == sequence.end()) {
        return false;
    }
    sequence.erase(found);
    return true;
}

/// A hash map that is walked in insertion order. Entries stay where they are when others come and go.
template <class Key, class Mapped>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Mapped;
    using value_type = std::pair<const Key, Mapped>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) {
            try_emplace(key, value);
        }
    }
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, value] : other) {
            try_emplace(key, value);
        }
    }
    OrderedMap(OrderedMap&&) = default;
    OrderedMap& operator=(OrderedMap other) noexcept {
        _entries.swap(other._entries);
        _index.swap(other._index);
        return *this;
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    bool contains(const Key& key) const { return _index.contains(key); }

    iterator find(const Key& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? end() : found->second;
    }
    const_iterator find(const Key& key) const { return const_cast<OrderedMap*>(this)->find(key); }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
        if (const iterator found = find(key); found != end()) {
            return {found, false};
        }
        const iterator added = _entries.emplace(end(), key, Mapped(std::forward<Args>(args)...));
        _index.emplace(key, added);
        return {added, true};
    }
    Mapped& operator[](const Key& key) { return try_emplace(key).first->second; }

    iterator erase(const_iterator entry) {
        _index.erase(entry->first);
        return _entries.erase(entry);
    }
    std::size_t erase(const Key& key) {
        const iterator found = find(key);
        if (found == end()) {
            return 0;
        }
        erase(found);
        return 1;
    }
    void clear() { *this = OrderedMap(); }

private:
    std::list<value_type> _entries;
    std::unordered_map<Key, iterator> _index;
};

} // namespace Engine
