#pragma once

#include "canvas/input_field.h"
#include "canvas/text.h"
#include "scene/behaviour.h"

#include <string>

/// One labelled text field that shows a value.
class ZQ_CLASS ZPropertyInput : public Engine::ScriptBehaviour {
public:
    Engine::Weak<Engine::InputField> input;
    Engine::Weak<Engine::Text> titleName;
    /// Called with the field's new text on every change, when set.
    Engine::Delegate<void(std::string)> onInputChanged;

    /// Shows the value without raising a change.
    void SetData(const std::string& name, const std::string& val);

protected:
    void OnFirstFrame() override;

private:
    void OnChanged(const std::string& text);
};
