/*
 * Plain data types for the object serialisation tests, mixing scalars, an enum, a struct,
 * containers, an optional and a reference to another object; SavedOther shares just the base class
 * with SavedProfile.
 */
#pragma once

#include "runtime/containers.h"
#include "runtime/ref.h"

#include <optional>
#include <string>
#include <vector>

namespace Testing {

// Eager is 5, so a stored number is not a position in the list of names.
enum class ZQ_ENUM SavedMood { Calm, Eager = 5 };

struct ZQ_CLASS SavedPoint {
    int x = 0;
    float y = 0;

    bool operator==(const SavedPoint&) const = default;
};

/// What the object serialisation tests store.
class ZQ_CLASS SavedProfile : public Engine::Object {
public:
    std::string Name;
    int Level = 0;
    SavedMood Mood = SavedMood::Calm;
    std::vector<int> Scores;
    Engine::OrderedMap<std::string, int> Items;
    SavedPoint Home;
    std::optional<std::string> Nick;
    Engine::Ref<SavedProfile> Friend;

    ZQ_PROPERTY int Stars() const { return _stars; }
    ZQ_PROPERTY void SetStars(int stars) { _stars = stars; }

    ZQ_NATIVE int Secret() const { return _secret; }
    ZQ_NATIVE void SetSecret(int secret) { _secret = secret; }

private:
    // Unlike _secret it carries no ZQ_FIELD mark.
    int _stars = 0;
    ZQ_FIELD int _secret = 0;
};

class ZQ_CLASS SavedOther : public Engine::Object {
public:
    int Value = 0;
};

} // namespace Testing
