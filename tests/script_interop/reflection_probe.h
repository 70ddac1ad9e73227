#pragma once

#include "reflect/type.h"
#include "runtime/event.h"
#include "runtime/object.h"
#include "runtime/value.h"

#include <cstdint>
#include <string>
#include <string_view>

/// Types that no module exports, so that scripts reach them by reflection alone.
namespace Testing::Reflected {

class ZQ_CLASS Tool : public Engine::Object {
public:
    enum class Mode { Slow, Fast };

    static inline int Made = 0;
    static inline int FragileRuns = 0;
    int Weight = 0;
    Mode Speed = Mode::Slow;
    Engine::Event<void(int)> Struck;

    Tool() { ++Made; }
    explicit Tool(int weight) : Weight(weight) { ++Made; }

    ZQ_PROPERTY int Size() const { return _size; }
    ZQ_PROPERTY void SetSize(int size) { _size = size; }
    ZQ_PROPERTY static std::string Label() { return "tool"; }
    ZQ_PROPERTY std::string Kind() const { return "plain"; }

    std::string Pick(int) const { return "number"; }
    std::string Pick(const std::string&) const { return "text"; }
    int Halve(int number, int& half) const {
        half = number / 2;
        return number % 2;
    }
    static bool TryParse(const std::string& text, int& value);
    /// Views beside other values, each of which must keep its own text.
    static std::string Join(std::string_view first, const Engine::Value& middle, std::string_view last);
    /// The first form always fails, after counting its run; a number always fits it, so the second one is
    /// never chosen.
    std::string Fragile(int) const;
    std::string Fragile(float) const { return "second"; }
    int Narrow(std::int16_t number) const { return number; }
    int Identity(int number) const { return number; }
    float Call(const Engine::Delegate<float(float)>& function) const {
        return function ? function(Weight) : -1;
    }
    void Strike(int force) { Struck(force); }
    static std::string NameOf(const Engine::Type& type) { return type.FullName(); }

private:
    int _size = 0;
};

/// Its base has no class table until it does.
class ZQ_CLASS Hammer final : public Tool {
public:
    Hammer() = default;

    std::string Pound() const { return "pound"; }
};

class ZQ_CLASS Outer {
public:
    class ZQ_CLASS Inner : public Engine::Object {
    public:
        Inner() = default;

        int Depth() const { return 2; }
    };
};

} // namespace Testing::Reflected
