/*
 * Checks which lines get through `SoundLog`, how their parts are joined and how its shared buffer
 * behaves. The fixture listens to the engine console and collects messages with their severity, so
 * a test logs first and then compares `lines`. The level is static and outlives a test, so the
 * fixture sets it back to `Error` at the end.
 */
#include "media/sound_log/sound_log.h"
#include "runtime/console.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace ZqFrame;
using Engine::LogType;
using testing::ElementsAre;
using testing::Pair;

class SoundLogTest : public EngineTest {
protected:
    SoundLogTest() { Engine::Console::MessageReceived += _listener; }
    ~SoundLogTest() override {
        Engine::Console::MessageReceived -= _listener;
        SoundLog::logLevel = LogLevel::Error;
    }

    std::vector<std::pair<LogType, std::string>> lines;

private:
    // Captures `this`, so the destructor has to unsubscribe it before the fixture is gone. As a
    // member, the same callback is at hand for adding and removing.
    Engine::LogCallback _listener = [this](const std::string& message, const std::string&, LogType type) {
        lines.emplace_back(type, message);
    };
};

TEST_F(SoundLogTest, TheDefaultLevelWritesOnlyErrorsAndFormatsNothingForTheRest) {
    // A short text could fit inside the string object itself, and a copy of it would then escape
    // the allocation count.
    const std::string text = "a text long enough that a copy of it would need memory of its own";
    EXPECT_EQ(CountAllocations([&] {
                  SoundLog::Debug("AudioSourcePool", text, 3, 0.5f);
                  SoundLog::Warning("AudioSourcePool", text, LogLevel::Warn);
              }),
              0);
    SoundLog::Error("AudioSourcePool", "RequestAudioSource pool remaining = ", 3);

    EXPECT_THAT(lines,
                ElementsAre(Pair(LogType::Error, "AudioSourcePool:RequestAudioSource pool remaining = 3")));
    EXPECT_EQ(SoundLog::StrBuffer, "AudioSourcePool:RequestAudioSource pool remaining = 3");
    TakeErrors();
}

TEST_F(SoundLogTest, EachLevelGoesToTheMatchingSeverityWithValuesByKind) {
    SoundLog::logLevel = LogLevel::Debug;
    SoundLog::Debug("UIChannel", "Decreasing ", "click", " volume volume = ", 0.9f);
    // The enum is written by name, the empty value as nothing and 12 as digits, with no
    // separators, which gives `Warn12`.
    SoundLog::Warning("UIChannel", "level ", LogLevel::Warn, Engine::Value(), 12);
    SoundLog::Error("UIChannel", std::string("flag "), true);

    EXPECT_THAT(lines, ElementsAre(Pair(LogType::Log, "UIChannel:Decreasing click volume volume = 0.9"),
                                   Pair(LogType::Warning, "UIChannel:level Warn12"),
                                   Pair(LogType::Error, "UIChannel:flag True")));
    TakeErrors();
}

TEST_F(SoundLogTest, ScriptsReachTheSameLog) {
    SoundLog::logLevel = LogLevel::Warn;
    SoundLog::Debug("Tag", Engine::Value("hidden"));
    SoundLog::Warning("Tag", Engine::Value("shown"), Engine::Value(2));

    EXPECT_THAT(lines, ElementsAre(Pair(LogType::Warning, "Tag:shown2")));
}

TEST_F(SoundLogTest, ALongLineShrinksTheBufferBeforeTheNextLine) {
    const std::string longText(5000, 'x');
    SoundLog::Error("Tag", longText);
    EXPECT_GE(SoundLog::StrBuffer.capacity(), 5000u);

    // The large buffer survives its own line and is given back only when the next one is written.
    // The first message has 5004 characters: `Tag:` and the 5000 of the text.
    SoundLog::Error("Tag", "short");

    EXPECT_LT(SoundLog::StrBuffer.capacity(), 256u);
    EXPECT_EQ(SoundLog::StrBuffer, "Tag:short");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].second.size(), 5004u);
    TakeErrors();
}

} // namespace
} // namespace Testing
