#pragma once

#include "support/engine_test.h"

namespace Testing {

/// The frame loop with a Java VM that checks every JNI call (-Xcheck:jni). A warning of the check fails the
/// test, as a local reference left behind or an exception left pending would.
class JavaTest : public EngineTest {
protected:
    JavaTest();
    void TearDown() override;
};

} // namespace Testing
