#pragma once

#include "ui/binding/object_regist_attribute.h"
#include "ui/binding/observable_object.h"

namespace Testing {

/// A model with a property, a field and two methods.
class ZQ_CLASS DiceModel : public ZqPlugins::ObservableObject {
public:
    std::string label;
    int resets = 0;

    ZQ_PROPERTY int Score() const { return _score; }
    ZQ_PROPERTY void SetScore(int score) { Set(_score, score, "Score"); }
    ZQ_PROPERTY const std::string& Label() const { return label; }
    ZQ_PROPERTY void SetLabel(std::string text) { Set(label, text, "Label"); }

    int Double(int value) const { return value * 2; }
    void Reset() { ++resets; }

private:
    int _score = 0;
};

/// A model that the registry returns for its class name, filed by the registry itself.
class ZQ_CLASS MarkedDice : public DiceModel, public ZqPlugins::ObjectRegistAttribute {};

} // namespace Testing
