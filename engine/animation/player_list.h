#pragma once

#include <algorithm>
#include <vector>

namespace Engine {

/// The players of one kind that run this frame. It is walked in place: one removed during a walk is blanked,
/// and one added waits for the next walk. Only this folder uses it.
template <class Player>
class PlayerList {
public:
    void Add(Player& player) {
        if (std::ranges::find(_players, &player) == _players.end()) {
            _players.push_back(&player);
        }
    }

    void Remove(Player& player) {
        const auto found = std::ranges::find(_players, &player);
        if (found != _players.end()) {
            *found = nullptr;
        }
    }

    template <class Visitor>
    void ForEach(Visitor visit) {
        std::erase(_players, nullptr);
        const std::size_t count = _players.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Player* player = _players[i]) {
                visit(*player);
            }
        }
    }

private:
    std::vector<Player*> _players;
};

} // namespace Engine
