#pragma once

#include "math/vector.h"
#include "reflect/type.h"
#include "runtime/containers.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace ZqFrame {

/// Small helpers over sequences and maps.
class ZQ_CLASS CollectionUtils {
public:
    template <class Sequence, class Converter>
    static auto Convert(const Sequence& src, Converter converter) {
        std::vector<std::decay_t<decltype(converter(*std::begin(src)))>> converted;
        for (const auto& element : src) {
            converted.push_back(converter(element));
        }
        return converted;
    }

    /// The first element, or the empty value.
    template <class Sequence>
    static auto First(const Sequence& src) {
        using Element = std::decay_t<decltype(*std::begin(src))>;
        return std::begin(src) == std::end(src) ? Element() : Element(*std::begin(src));
    }

    template <class Collection>
    static auto ToArray(const Collection& collection) {
        return std::vector<std::decay_t<decltype(*std::begin(collection))>>(std::begin(collection),
                                                                            std::end(collection));
    }

    /// The value under the key, made and stored when absent.
    template <class Map>
    static typename Map::mapped_type& GetOrCreate(Map& dict, const typename Map::key_type& key) {
        return dict.try_emplace(key).first->second;
    }

    /// `init` runs only on a value that `func` has just made.
    template <class Map, class Make, class Init>
    static typename Map::mapped_type& GetOrCreate(Map& dict, const typename Map::key_type& key, Make func,
                                                  Init init) {
        if (const auto found = dict.find(key); found != dict.end()) {
            return found->second;
        }
        auto& made = dict.try_emplace(key, func()).first->second;
        if constexpr (std::is_constructible_v<bool, Init&>) {
            if (!init) {
                return made;
            }
        }
        if constexpr (!std::is_same_v<Init, std::nullptr_t>) {
            init(made);
        }
        return made;
    }

    template <class Map, class Value>
    static void DictListAdd(Map& dict, const typename Map::key_type& key, const Value& val) {
        dict[key].push_back(val);
    }

    /// The first equal value; false when the key or the value is missing. An emptied list stays.
    template <class Map, class Value>
    static bool DictListRemove(Map& dict, const typename Map::key_type& key, const Value& val) {
        const auto found = dict.find(key);
        return found != dict.end() && Engine::RemoveFirst(found->second, val);
    }

    static void DictAddOrSet(Engine::OrderedMap<std::string, std::string>& dict, const std::string& key,
                             const std::string& val) {
        dict[key] = val;
    }
    /// "" for a missing key.
    static std::string DictGet(const Engine::OrderedMap<std::string, std::string>& dict,
                               const std::string& key);

    static Engine::Vector3 SetVector(Engine::Vector3 v, float newX, float newY, float newZ);

    /// The classes of a namespace that derive from `cType`, directly or not, in the registry's order; none
    /// when no namespace is given.
    static std::optional<std::vector<Engine::Ref<const Engine::Type>>>
    GetAssemblyAllType(const std::optional<std::string>& assembly,
                       const Engine::Ref<const Engine::Type>& cType);
};

} // namespace ZqFrame
