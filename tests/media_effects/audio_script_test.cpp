/*
 * Runs the sound system's script cases from their own folder through the shared script fixture.
 */
#include "script_interop/script_test.h"

namespace Testing {
namespace {

class AudioScriptTest : public ScriptTest {
protected:
    AudioScriptTest() : ScriptTest({"tests/media_effects/scripts"}) {}
};

TEST_F(AudioScriptTest, ScriptsDriveTheSoundSystem) {
    RunCases("audio_channel_cases");
}

} // namespace
} // namespace Testing
