#pragma once

#include "runtime/event.h"
#include "runtime/object.h"

#include <vector>

namespace ReferenceSample {

/// A shelf of numbered books.
class ZQ_CLASS Shelf : public Engine::Object {
public:
    Shelf() = default;
    /// With room for so many books.
    explicit Shelf(int room) : _room(room) {}

    /// Raised with the book that went in.
    Engine::Event<void(int)> Filled;
    /// Read by the shelf's owner alone.
    const int Serial = 7;

    /// The books that fit.
    ZQ_PROPERTY int Room() const { return _room; }
    /// Drops the books that no longer fit.
    ZQ_PROPERTY void SetRoom(int room) { _room = room; }
    /// How many books it holds.
    ZQ_PROPERTY int Count() const { return static_cast<int>(_books.size()); }

    /// Puts copies of one book in, while there is room.
    bool Add(int book, int copies = 1) {
        for (int i = 0; i < copies; ++i) {
            _books.push_back(book);
        }
        return true;
    }
    /// Puts every book of the list in.
    bool Add(const std::vector<int>& books) {
        _books.insert(_books.end(), books.begin(), books.end());
        return true;
    }
    /// Answers whether the book is there, and its place | in `place`.
    bool Find(int book, int& place) const {
        for (place = 0; place < Count(); ++place) {
            if (_books[place] == book) {
                return true;
            }
        }
        return false;
    }

private:
    int _room = 0;
    std::vector<int> _books;
};

/// A shelf bolted to a wall.
class ZQ_CLASS WallShelf : public Shelf {
public:
    /// The wall's side.
    enum class Side {
        /// Seen from the door.
        Left,
        Right = 4,
    };

    Side Hang = Side::Left;
};

} // namespace ReferenceSample
