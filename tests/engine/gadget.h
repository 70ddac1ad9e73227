/*
 * Declares a component and a small engine object whose fields, nested types, overloads and
 * delegates give the binding tests something of each shape to reach from a script. The methods
 * mostly echo or update the fields beside them, so the result alone tells a test which overload
 * ran and which number arrived.
 */
#pragma once

#include "bundle/asset.h"
#include "math/animation_curve.h"
#include "math/color.h"
#include "scene/behaviour.h"
#include "scene/scene_object.h"

namespace Testing {

class ZQ_DATA Note : public Engine::Object {
public:
    std::string Text;
};

/// A plain marked component with one member of every kind.
class ZQ_CLASS Gadget : public Engine::ScriptBehaviour {
public:
    // The values have a gap: 1 to 4 name no mood, so a conversion must go by value and not by
    // position.
    enum class Mood { Calm, Angry = 5 };

    struct Socket {
        int Size = 0;
        Engine::Weak<Engine::Transform> Plug;
    };

    static constexpr int Limit = 12;
    static inline std::string Motto;

    int Count = 0;
    Mood Temper = Mood::Calm;
    Engine::Color Tint;
    Engine::AnimationCurve Curve;
    std::vector<Socket> Sockets;
    Engine::OrderedMap<std::string, float> Weights;
    std::optional<std::string> Nickname;
    Engine::Ref<Note> Memo;
    Engine::Ref<Gadget> Partner;
    Engine::Ref<Engine::TextAsset> Manual;
    Engine::Event<void(int)> Rang;
    Engine::Delegate<float(float)> Filter;
    ZQ_TRANSIENT int Scratch = 0;

    ZQ_PROPERTY float Speed() const { return _speed; }
    ZQ_PROPERTY void SetSpeed(float speed) { _speed = speed; }

    std::string Describe(int) const { return "int"; }
    std::string Describe(const std::string&) const { return "text"; }
    std::string Describe(const Engine::Vector3&, bool = false) const { return "vector"; }
    void Add(int amount) { Count += amount; }
    void Ring(int times) { Rang(times); }
    float Apply(float input) const { return Filter(input); }
    void Run(const Engine::Action& action) { action(); }

    // `half` is set for odd numbers too: 9 answers false and leaves 4.
    bool TryHalve(int number, int& half) const {
        half = number / 2;
        return number % 2 == 0;
    }

    static int CountArguments(const Engine::Params<Engine::Value>& arguments) {
        return Engine::CountOf(arguments);
    }

    // `std::to_string` takes the 8-bit value as an int, so it prints as a number, not as a
    // character.
    static std::string Widths(std::int8_t a, std::uint16_t b, std::int64_t c, std::uint32_t d) {
        return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
               std::to_string(d);
    }

    ZQ_NAME("register") void Register() { throw Engine::InvalidOperationError("no room"); }

private:
    ZQ_FIELD float _speed = 0;
};

} // namespace Testing
