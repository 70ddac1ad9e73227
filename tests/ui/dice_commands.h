#pragma once

#include "runtime/object.h"
#include "ui/binding/i_cammand_provider.h"

#include <string>
#include <vector>

namespace Testing {

/// A provider whose command "roll" is marked twice; the first mark wins.
class ZQ_CLASS DiceCommands : public Engine::Object, public ZqPlugins::ICammandProvider {
public:
    std::vector<std::string> ran;

    void Roll() { ran.push_back("Roll"); }
    void RollAgain() { ran.push_back("RollAgain"); }
    void Quit() { ran.push_back("Quit"); }

    ZQ_NATIVE std::span<const ZqPlugins::CmdAttribute> CommandMarks() const override {
        static const ZqPlugins::CmdAttribute marks[] = {
            {"roll", "Roll"}, {"roll", "RollAgain"}, {"quit", "Quit"}};
        return marks;
    }
};

} // namespace Testing
