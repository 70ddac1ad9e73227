/*
 * Runs the one body that the environment names, in place of the test list.
 */
#include "support/child_body.h"

#include <cstdio>
#include <cstdlib>

namespace Testing {

std::map<std::string, std::function<void()>>& ChildBodies::Registrars() {
    // Made on first use, because `Add` runs while other source files initialise their statics.
    static std::map<std::string, std::function<void()>> registrars;
    return registrars;
}

bool ChildBodies::RunNamed(int& exitCode) {
    const char* name = std::getenv(Variable);
    if (!name) {
        return false;
    }
    const auto registrar = Registrars().find(name);
    if (registrar == Registrars().end()) {
        std::fprintf(stderr, "There is no child body named %s.\n", name);
        exitCode = 2;
        return true;
    }
    registrar->second();
    // The filter keeps the executable's ordinary tests out of this run.
    GTEST_FLAG_SET(filter, std::string("ChildBody.") + name);
    exitCode = RUN_ALL_TESTS();
    return true;
}

} // namespace Testing
