#pragma once

#include "scene/time.h"

#include <list>
#include <unordered_map>

namespace ZqFrame {

/// Decides the bound of an `LRUCache` and hears of what falls out of it.
template <class T>
class ICacheHandler {
public:
    virtual ~ICacheHandler() = default;

    virtual void ReleaseItem(const T& value) = 0;
    /// 0 or less for no bound.
    virtual int MaxCount() const = 0;
};

/// Items in the order they were last touched; past the handler's bound, the one touched longest ago goes.
template <class T, class Hash = std::hash<T>>
class LRUCache {
public:
    explicit LRUCache(ICacheHandler<T>& handler) : _cacheHandler(handler) {}

    float TouchTime() const { return _touchTime; }
    int Count() const { return static_cast<int>(_list.size()); }

    void Touch(const T& obj) {
        _touchTime = Engine::Time::RealtimeSinceStartup();
        if (const auto known = _dict.find(obj); known != _dict.end()) {
            _list.splice(_list.begin(), _list, known->second);
        } else {
            _list.push_front(obj);
            _dict.emplace(obj, _list.begin());
        }
        Check();
    }

    void Check() {
        while (_cacheHandler.MaxCount() > 0 && Count() > _cacheHandler.MaxCount()) {
            RemoveLast();
        }
    }

    void RemoveLast() {
        const T last = _list.back();
        _list.pop_back();
        _dict.erase(last);
        _cacheHandler.ReleaseItem(last);
    }

    /// Without telling the handler.
    void Remove(const T& obj) {
        if (const auto known = _dict.find(obj); known != _dict.end()) {
            _list.erase(known->second);
            _dict.erase(known);
        }
    }

    void Clear() {
        _list.clear();
        _dict.clear();
    }

private:
    std::unordered_map<T, typename std::list<T>::iterator, Hash> _dict;
    std::list<T> _list;
    ICacheHandler<T>& _cacheHandler;
    float _touchTime = 0;
};

} // namespace ZqFrame
