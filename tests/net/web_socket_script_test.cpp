/*
 * Drives a WebSocket session from Lua against a local peer, then reads the script's globals back
 * to check the message, the close code and the removal.
 */
#include "net/web_socket_peer.h"
#include "script_interop/script_test.h"

namespace Testing {
namespace {

using namespace Engine;

using WebSocketScripts = ScriptTest;

TEST_F(WebSocketScripts, AScriptTalksOverASessionAndHearsItsErrors) {
    WebSocketPeer peer;
    // Lua's long brackets take the address literally, with no escapes.
    lua->DoString("Address = [[" + peer.Url() + "]]");
    lua->DoString(R"lua(
        Got, Codes = {}, {}
        Network = ZqFrame.NetworkService.New()
        Network:init(ZqFrame.NetworkProtocol.WebSocket)
        local dispatcher = ZqFrame.MessageDispatcher.New()
        dispatcher.msgCallBack = function(session, opcode, text) Got[#Got + 1] = opcode .. ":" .. text end
        Network.MessageDispatcher = dispatcher
        Session = Network:Create(Address, function(channel, code) Codes[#Codes + 1] = code end)
        Session:Send("echo:hello")
        Network:Send(Session.Id, "close")
    )lua");
    // The echo was asked for before the close, so once the close code is in Codes, Got already
    // holds the answer.
    ASSERT_TRUE(RunUntil([&] { return Evaluate("#Codes").AsNumber() == 1; }));
    EXPECT_EQ(Evaluate("table.concat(Got, ',')").AsString(), "0:hello");
    EXPECT_EQ(Evaluate("Codes[1]").AsNumber(), 103001);
    EXPECT_EQ(Evaluate("Session.Error").AsNumber(), 103001);
    lua->DoString("Network:Remove(Session.Id)");
    EXPECT_EQ(Evaluate("Network.Count").AsNumber(), 0);
    lua->DoString("Network:Dispose()");
}

} // namespace
} // namespace Testing
