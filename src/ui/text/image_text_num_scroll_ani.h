#pragma once

#include "scene/behaviour.h"
#include "ui/text/image_text.h"

#include <string>

namespace ZqFrame::Item {

/// Beside an `ImageText`: hides it, and after `delay` seconds shows it counting up from 0 to its number
/// over `duration` seconds of real time. A text that is no number is shown as it is.
class ZQ_CLASS ImageTextNumScrollAni : public Engine::ScriptBehaviour {
public:
    Engine::Weak<ImageText> imgText;
    int num = 0;
    /// The count is running.
    bool flag = false;
    float startTime = 0;
    std::string builder;
    float delay = 0;
    float duration = 0;

    void setVisible(bool visible);
    void setImageTextValue(int n);
    Engine::Steps delayTime();

protected:
    void OnFirstFrame() override;
    void Tick() override;
    void OnTeardown() override;
};

} // namespace ZqFrame::Item
