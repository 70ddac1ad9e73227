/*
 * Shows a name and a value in a text field, and passes later changes of the field's text on to
 * `onInputChanged`.
 */
#include "debug/inspector/z_property_input.h"

void ZPropertyInput::SetData(const std::string& name, const std::string& val) {
    if (const Engine::Ref<Engine::Text> title = titleName.Lock()) {
        title->SetText(name);
    }
    if (const Engine::Ref<Engine::InputField> field = input.Lock()) {
        field->SetTextWithoutNotify(val);
    }
}

void ZPropertyInput::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    if (const Engine::Ref<Engine::InputField> field = input.Lock()) {
        // Looks up `onInputChanged` at each change, so the callback may be set or replaced after
        // this.
        field->OnValueChanged().AddListener(
            Engine::Delegate<void(std::string)>([this](const std::string& text) { OnChanged(text); }));
    }
}

void ZPropertyInput::OnChanged(const std::string& text) {
    onInputChanged.CallIfSet(text);
}
