/*
 * Runs one child body if the environment names it, otherwise the tests.
 */
#include "support/child_body.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    if (int exitCode = 0; Testing::ChildBodies::RunNamed(exitCode)) {
        return exitCode;
    }
    return RUN_ALL_TESTS();
}
