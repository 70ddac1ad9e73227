#include "script_interop/script_test.h"

namespace Testing {
namespace {

using ServerAddressScripts = ScriptTest;

TEST_F(ServerAddressScripts, AScriptRotatesItsAddressesAndGoesOnFromTheOneThatConnected) {
    lua->DoString(R"lua(
        local function Address(ip, port)
            local address = ZqFrame.IpPort.New()
            address.ip, address.port = ip, port
            return address
        end
        local manager = ZqFrame.IpPollManager.Instance
        manager:Init("game.example", 443, { Address("a", 1), Address("b", 2) }, "", false)
        local seen = {}
        for _ = 1, 3 do
            local next = manager:GetNextIpPort()
            seen[#seen + 1] = next.ip .. ":" .. next.port
        end
        manager:SetIpPortConnectSuccess("b", 2)
        seen[#seen + 1] = manager:GetNextIpPort().ip
        Seen = table.concat(seen, ",")
        Host = manager:GetHostUrl() .. ":" .. manager.Port
    )lua");
    EXPECT_EQ(Evaluate("Seen").AsString(), "a:1,b:2,a:1,b");
    EXPECT_EQ(Evaluate("Host").AsString(), "game.example:443");
}

} // namespace
} // namespace Testing
