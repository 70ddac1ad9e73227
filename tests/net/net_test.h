#pragma once

#include "net/local_servers.h"
#include "support/engine_test.h"

#include <string>

namespace Testing {

/// The frame loop with nginx beside it, and the framework log that the requests write.
class NetTest : public EngineTest {
protected:
    NetTest();
    ~NetTest() override;

    /// Everything the framework log holds so far.
    std::string FrameworkLog() const;

    NginxServer nginx;
};

} // namespace Testing
