#pragma once

#include "runtime/delegate.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace Engine {

/// Which of several matching listeners a removal takes.
enum class Occurrence { First, Last };

/// Takes a listener off a host list, by the one rule of every list that scripts add functions to: an entry
/// goes when its callback `Matches` the given one, so a callback made anew from the same Lua function stands
/// for the one that was added. `callbackOf` gives an entry's callback. Answers whether one went.
template <class List, class Projection = std::identity>
bool RemoveListener(List& list, const DelegateBase& given, Projection callbackOf = {},
                    Occurrence which = Occurrence::First) {
    const auto matches = [&](const auto& entry) {
        const DelegateBase& listed = std::invoke(callbackOf, entry);
        return listed.Matches(given);
    };
    if (which == Occurrence::First) {
        const auto found = std::ranges::find_if(list, matches);
        if (found == list.end()) {
            return false;
        }
        list.erase(found);
        return true;
    }
    const auto found = std::find_if(list.rbegin(), list.rend(), matches);
    if (found == list.rend()) {
        return false;
    }
    list.erase(std::next(found).base());
    return true;
}

} // namespace Engine
