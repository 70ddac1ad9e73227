#pragma once

#include "support/engine_test.h"

namespace Testing {

/// The frame loop with a Java VM that checks every JNI call (-Xcheck:jni). A warning of the check fails the
/// test, as a local reference left behind or an exception left pending would.
/// Fails the test for each warning or failure of the JNI check among the console's messages.
void ExpectQuietJniCheck(const std::vector<std::string>& messages);

class JavaTest : public EngineTest {
protected:
    JavaTest();
    void TearDown() override;
};

} // namespace Testing
