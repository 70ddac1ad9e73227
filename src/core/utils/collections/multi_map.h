#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ZqFrame {

/// A map sorted by key from each key to a list of values. Emptied lists are kept for reuse, which saves
/// allocations where keys come and go every frame.
template <class T, class K>
class MultiMap {
public:
    using List = std::vector<K>;

    std::map<T, List>& GetDictionary() { return _lists; }

    void Add(const T& t, const K& k) {
        auto found = _lists.find(t);
        if (found == _lists.end()) {
            found = _lists.emplace(t, FetchList()).first;
        }
        found->second.push_back(k);
    }

    /// The entry of the smallest key, or an empty key without a list.
    std::pair<T, List*> First() {
        return _lists.empty() ? std::pair<T, List*>(T(), nullptr)
                              : std::pair<T, List*>(_lists.begin()->first, &_lists.begin()->second);
    }
    T FirstKey() const { return _lists.empty() ? T() : _lists.begin()->first; }
    int Count() const { return static_cast<int>(_lists.size()); }

    List FetchList() {
        if (_spares.empty()) {
            return {};
        }
        List list = std::move(_spares.front());
        _spares.pop_front();
        list.clear();
        return list;
    }

    /// Up to 101 spare lists are kept.
    void RecycleList(List list) {
        if (_spares.size() > MaxSpares) {
            return;
        }
        list.clear();
        _spares.push_back(std::move(list));
    }

    /// The first `k` of the key; a list that this empties goes back to the spares with its key.
    bool Remove(const T& t, const K& k) {
        const auto found = _lists.find(t);
        if (found == _lists.end()) {
            return false;
        }
        List& list = found->second;
        const auto value = std::find(list.begin(), list.end(), k);
        if (value == list.end()) {
            return false;
        }
        list.erase(value);
        if (list.empty()) {
            RecycleList(std::move(list));
            _lists.erase(found);
        }
        return true;
    }

    bool Remove(const T& t) {
        const auto found = _lists.find(t);
        if (found == _lists.end()) {
            return false;
        }
        RecycleList(std::move(found->second));
        _lists.erase(found);
        return true;
    }

    List GetAll(const T& t) const {
        const auto found = _lists.find(t);
        return found == _lists.end() ? List() : found->second;
    }

    /// The live list, or null.
    List* operator[](const T& t) {
        const auto found = _lists.find(t);
        return found == _lists.end() ? nullptr : &found->second;
    }

    K GetOne(const T& t) const {
        const auto found = _lists.find(t);
        return found == _lists.end() || found->second.empty() ? K() : found->second.front();
    }

    bool Contains(const T& t, const K& k) const {
        const auto found = _lists.find(t);
        return found != _lists.end() &&
               std::find(found->second.begin(), found->second.end(), k) != found->second.end();
    }
    bool ContainsKey(const T& t) const { return _lists.contains(t); }

    /// The lists are dropped, not kept as spares.
    void Clear() { _lists.clear(); }

private:
    static constexpr std::size_t MaxSpares = 100;

    std::map<T, List> _lists;
    std::deque<List> _spares;
};

/// A hash map from each key to a list of values, read through `dict`.
template <class K, class V>
struct DictList {
    std::unordered_map<K, std::vector<V>> dict;

    void Add(const K& k, const V& v) { dict[k].push_back(v); }
};

} // namespace ZqFrame
