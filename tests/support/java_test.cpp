/*
 * Turns JNI checking on for a test and searches the console's messages for its complaints.
 */
#include "support/java_test.h"

#include "java/java_vm.h"

namespace Testing {

JavaTest::JavaTest() {
    Engine::JavaVm::AddOption("-Xcheck:jni");
}

void JavaTest::TearDown() {
    // Comes first, so that what this frame writes to the console is checked too.
    RunFrames(1);
    ExpectQuietJniCheck(messages);
}

void ExpectQuietJniCheck(const std::vector<std::string>& messages) {
    for (const auto& message : messages) {
        EXPECT_THAT(message, testing::Not(testing::HasSubstr("WARNING"))) << "The JNI check warned.";
        EXPECT_THAT(message, testing::Not(testing::HasSubstr("FATAL"))) << "The JNI check failed.";
    }
}

} // namespace Testing
