#pragma once

#include "scene/behaviour.h"

namespace Testing {

/// Takes what clips drive and notes the events that they raise.
class ZQ_CLASS Cue : public Engine::ScriptBehaviour {
public:
    float Level = 0;
    bool Lit = false;
    int Step = 0;
    std::vector<std::string> heard;

    void OnKeyFrameI(int number) { heard.push_back("i" + std::to_string(number)); }
    void OnKeyFrameS(const std::string& text) { heard.push_back("s" + text); }
    void Clap() { heard.push_back("clap"); }
};

} // namespace Testing
