/*
 * Exercises the client and server sides of WebSocket sessions against a separate peer process on
 * the loopback address. A test connects through the fixture, sends commands and runs frames until
 * the fixture's vectors or the peer's log show the result. Nothing arrives while no frame runs, so
 * a check made right after a call sees the state before the network has answered. Where a test
 * expects silence, it first waits for proof that the peer has acted and then runs some spare
 * frames.
 */
#include "net/local_servers.h"
#include "net/socket/error_code.h"
#include "net/socket/network_service.h"
#include "net/socket/w_service.h"
#include "net/web_socket_peer.h"
#include "support/engine_test.h"
#include "web/transfer_pool.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::IsEmpty;

/// The scripts' side of sessions: a network service with a dispatcher that keeps what it is given.
class WebSocketSessions : public EngineTest {
protected:
    // The three vectors grow together, so one index describes one message in all of them.
    WebSocketSessions() {
        dispatcher->msgCallBack = [this](std::int64_t session, std::uint16_t opcode, const Value& message) {
            dispatched.push_back(message.AsString());
            sessionIds.push_back(session);
            opcodes.push_back(opcode);
        };
    }

    // Members are destroyed in reverse order, so the vectors would go before the network.
    // Disposing it here ends the sessions while the callbacks that capture this still have
    // somewhere to write. The certificates are set on the type, not on an object, and would
    // otherwise outlast the test.
    ~WebSocketSessions() override {
        network->Dispose();
        Web::TransferPool::SetTrustedCertificates({});
    }

    /// A client session to the address whose channel errors are kept in `errors`.
    Ref<Session> Connect(const std::string& url) {
        // This calls init each time, so a test that wants a second session beside the first calls
        // network->Create itself.
        network->init(NetworkProtocol::WebSocket);
        network->SetMessageDispatcher(dispatcher);
        return network->Create(url, [this](const Ref<AChannel>&, int code) { errors.push_back(code); });
    }

    // The log is read again after every frame. The test is for at least count lines, as several
    // may be written between two looks.
    [[nodiscard]] bool RunUntilLines(const WebSocketPeer& peer, std::size_t count) {
        return RunUntil([&] { return peer.Lines().size() >= count; });
    }

    // Tells whether something listens on the port by a bare TCP connection, with no WebSocket
    // handshake. The result is kept before the socket is closed, so the probe leaves no descriptor
    // open.
    static bool Accepts(int port) {
        const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool connected =
            connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        close(probe);
        return connected;
    }

    Ref<NetworkService> network = New<NetworkService>();
    Ref<MessageDispatcher> dispatcher = New<MessageDispatcher>();
    std::vector<std::string> dispatched;
    std::vector<std::int64_t> sessionIds;
    std::vector<int> opcodes;
    std::vector<int> errors;
};

TEST_F(WebSocketSessions, SendsMadeBeforeTheConnectionGoOutInOrderAsBinaryMessages) {
    WebSocketPeer peer;
    const Ref<Session> session = Connect(peer.Url());
    session->Send(ToBytes("one"));
    const auto stream = New<MemoryStream>(ToBytes("two and more"));
    // Cuts the stream to "two". The peer must log 3 bytes, which shows that the length of the
    // stream decides what is sent and not the text it was made from.
    stream->SetLength(3);
    session->Send(stream);
    network->Send(session->Id(), ToBytes("three"));
    // No frame has run since Connect, so all three sends were made before there was a connection
    // and had to be queued.
    EXPECT_FALSE(session->Channel().As<WChannel>()->IsConnected());

    ASSERT_TRUE(RunUntilLines(peer, 3));
    EXPECT_THAT(peer.Lines(), ElementsAre("binary 3 one", "binary 3 two", "binary 5 three"));
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(WebSocketSessions, TextBinaryAndEmptyMessagesAreDispatchedAsTextWithOpcodeZero) {
    WebSocketPeer peer;
    const Ref<Session> session = Connect(peer.Url());
    // The last command holds the byte ff, which is never valid in UTF-8, followed by a dash and a
    // valid three-byte character. Only the bad byte is replaced, by U+FFFD (ef bf bd); the rest
    // comes through unchanged.
    for (const char* command : {"echo:hello", "bin:hello", "echo:", "bin:\xff-\xe4\xbd\xa0"}) {
        session->Send(ToBytes(command));
    }
    ASSERT_TRUE(RunUntil([&] { return dispatched.size() == 4; }));
    EXPECT_THAT(dispatched, ElementsAre("hello", "hello", "", "\xef\xbf\xbd-\xe4\xbd\xa0"));
    EXPECT_THAT(sessionIds, ElementsAre(session->Id(), session->Id(), session->Id(), session->Id()));
    EXPECT_THAT(opcodes, ElementsAre(0, 0, 0, 0));
}

TEST_F(WebSocketSessions, MessagesUpTo65535BytesArriveWholeAndLargerOnesCloseWith1009) {
    WebSocketPeer peer;
    const Ref<Session> session = Connect(peer.Url());
    // The sizes lie just below 5120, on it, one above twice that, and on the limit of 65535.
    for (int size : {5119, 5120, 10241, 65535}) {
        session->Send(ToBytes("big:" + std::to_string(size)));
    }
    ASSERT_TRUE(RunUntil([&] { return dispatched.size() == 4; }));
    for (std::size_t index = 0; index < dispatched.size(); ++index) {
        const std::size_t size = std::vector<std::size_t>{5119, 5120, 10241, 65535}[index];
        EXPECT_EQ(dispatched[index], std::string(size, 'a')) << size;
    }

    // One byte over the limit. The client itself closes the connection, so the peer logs the code
    // and the reason that the client gave.
    session->Send(ToBytes("big:65536"));
    ASSERT_TRUE(RunUntil([&] { return !errors.empty(); }));
    // Six lines are the five "big" commands and the close.
    ASSERT_TRUE(RunUntilLines(peer, 6));
    EXPECT_THAT(errors, ElementsAre(ErrorCode::ERR_WebsocketMessageTooBig));
    EXPECT_EQ(peer.Lines().back(), "closed 1009 message too big: 65536");
    EXPECT_EQ(dispatched.size(), 4u);
    EXPECT_EQ(session->Error(), ErrorCode::ERR_WebsocketMessageTooBig);
}

TEST_F(WebSocketSessions, APeerCloseIsReportedAndTheSessionStaysUntilRemoved) {
    WebSocketPeer peer;
    const Ref<Session> session = Connect(peer.Url());
    session->Send(ToBytes("close"));
    ASSERT_TRUE(RunUntil([&] { return !errors.empty(); }));
    // Spare frames, in which a second report of the same close would show up.
    RunFrames(5);
    EXPECT_THAT(errors, ElementsAre(ErrorCode::ERR_WebsocketPeerReset));
    EXPECT_EQ(network->Count(), 1);
    // The close has not unregistered the session: its id still finds the same object, and the
    // caller has to remove it.
    EXPECT_EQ(network->Get(session->Id()), session);

    // A send on the closed socket fails once; what is sent after it waits, in order.
    session->Send(ToBytes("lost"));
    session->Send(ToBytes("waits"));
    ASSERT_TRUE(RunUntil([&] { return errors.size() == 2; }));
    RunFrames(5);
    EXPECT_THAT(errors, ElementsAre(ErrorCode::ERR_WebsocketPeerReset, ErrorCode::ERR_WebsocketSendError));
    // The one left is "waits"; "lost" was taken off the queue by the send that failed.
    EXPECT_EQ(session->Channel().As<WChannel>()->QueuedCount(), 1);

    network->Remove(session->Id());
    EXPECT_EQ(network->Count(), 0);
    EXPECT_TRUE(session->IsDisposed());
    EXPECT_TRUE(session->Channel()->IsDisposed());
    EXPECT_EQ(network->Service().As<WService>()->ChannelCount(), 0);
}

TEST_F(WebSocketSessions, NothingIsDeliveredOrReportedAfterDispose) {
    WebSocketPeer peer;
    const Ref<Session> session = Connect(peer.Url());
    session->Send(ToBytes("later:1500:too late"));
    // The command must have reached the peer before the session is removed. Otherwise the silence
    // checked below would only prove that nothing was asked for.
    ASSERT_TRUE(RunUntilLines(peer, 1));
    network->Remove(session->Id());
    // The second line is the close that Remove brought about. The frames after it give a late
    // answer the chance to appear.
    ASSERT_TRUE(RunUntilLines(peer, 2));
    RunFrames(20);
    EXPECT_THAT(dispatched, IsEmpty());
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_TRUE(peer.Lines().back().starts_with("closed"));
}

TEST_F(WebSocketSessions, ADispatcherMayRemoveItsOwnSession) {
    WebSocketPeer peer;
    const Ref<Session> session = Connect(peer.Url());
    // Replaces the fixture's callback, so only dispatched is filled here. The session is disposed
    // while its own message is still being delivered, and the second echo must then be dropped.
    dispatcher->msgCallBack = [this](std::int64_t id, std::uint16_t, const Value& message) {
        dispatched.push_back(message.AsString());
        network->Remove(id);
    };
    session->Send(ToBytes("echo:first"));
    session->Send(ToBytes("echo:second"));
    ASSERT_TRUE(RunUntil([&] { return !dispatched.empty(); }));
    // Two echo commands and the close make three lines, so the peer has handled both by now.
    ASSERT_TRUE(RunUntilLines(peer, 3));
    RunFrames(10);
    EXPECT_THAT(dispatched, ElementsAre("first"));
    EXPECT_TRUE(session->IsDisposed());
    EXPECT_EQ(network->Count(), 0);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(WebSocketSessions, AMalformedAddressSetsTheErrorAtOnceAndCallsBackInTheNextFrame) {
    network->init(NetworkProtocol::WebSocket);
    // Created without a callback. The error is already set on return, but its report waits for the
    // next frame, which leaves the caller time to add a callback and still hear it.
    const Ref<Session> session = network->Create("ws//no scheme", nullptr);
    EXPECT_EQ(session->Error(), ErrorCode::ERR_WebsocketConnectError);
    std::vector<int> heard;
    session->AddErrorCallback([&](const Ref<AChannel>&, int code) { heard.push_back(code); });
    EXPECT_THAT(heard, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(heard, ElementsAre(ErrorCode::ERR_WebsocketConnectError));

    // Nothing listens on a free port. The address itself is well formed, so this failure comes
    // from the connection attempt and the error is still 0 on return.
    const Ref<Session> refused = Connect("ws://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/");
    EXPECT_EQ(refused->Error(), 0);
    ASSERT_TRUE(RunUntil([&] { return !errors.empty(); }));
    EXPECT_THAT(errors, ElementsAre(ErrorCode::ERR_WebsocketConnectError));
}

TEST_F(WebSocketSessions, AnUntrustedCertificateIsRefusedAndATrustedOneServes) {
    NginxServer certificates;
    // The peer serves with the certificate that NginxServer provides, so the test needs no
    // certificate of its own.
    WebSocketPeer peer(certificates.Certificate(), certificates.CertificateKey());
    const Ref<Session> untrusted = Connect(peer.Url());
    // Queued before the handshake. As the handshake fails, the text must neither be sent nor
    // answered.
    untrusted->Send(ToBytes("echo:secret"));
    ASSERT_TRUE(RunUntil([&] { return !errors.empty(); }));
    EXPECT_THAT(errors, ElementsAre(ErrorCode::ERR_WebsocketConnectError));
    EXPECT_THAT(dispatched, IsEmpty());

    Web::TransferPool::SetTrustedCertificates(certificates.Certificate().string());
    // Trust is set before this session is created; the refused one is left as it is. With no
    // callback here, errors keeps its single entry.
    const Ref<Session> trusted = network->Create(peer.Url(), nullptr);
    trusted->Send(ToBytes("echo:secret"));
    ASSERT_TRUE(RunUntil([&] { return !dispatched.empty(); }));
    EXPECT_THAT(dispatched, ElementsAre("secret"));
}

TEST_F(WebSocketSessions, EndPointsAreNotOfferedAndRegisterNothing) {
    network->init(NetworkProtocol::WebSocket);
    const auto endPoint = New<IPEndPoint>("127.0.0.1", 80);
    EXPECT_THROW(network->Create(endPoint, nullptr), NotImplementedError);
    EXPECT_THROW(network->Service()->ConnectChannel(endPoint), NotImplementedError);
    // Both calls threw, and the failed Create must not leave a half-made session in the count.
    EXPECT_EQ(network->Count(), 0);

    const auto other = New<NetworkService>();
    // For these protocols init returns normally but creates no service, so callers have to check
    // Service() before they use it.
    for (NetworkProtocol protocol : {NetworkProtocol::KCP, NetworkProtocol::TCP}) {
        other->init(protocol);
        EXPECT_FALSE(other->Service());
    }
}

TEST_F(WebSocketSessions, DisposingTheServiceAnswersWaitingRequestsAndDisposesEverySession) {
    WebSocketPeer peer;
    const Ref<Session> first = Connect(peer.Url());
    // Created with no callback, so the close of this session is not recorded. Whatever lands in
    // errors comes from the first session, whose disposal must be silent.
    const Ref<Session> second = network->Create(peer.Url(), nullptr);
    second->Send(ToBytes("close"));
    ASSERT_TRUE(RunUntil([&] { return second->Error() != 0; }));
    std::vector<int> answers;
    // A request still waiting under id 7. Dispose answers it with the error that the session
    // already carries, here the peer's close, so nobody waits forever.
    second->requestCallback[7] = [&](const Ref<IResponse>& response) {
        answers.push_back(response->Error());
    };
    // Held by its own reference so that it can still be asked after the network is disposed.
    const Ref<AService> service = network->Service();

    network->Dispose();
    EXPECT_THAT(answers, ElementsAre(ErrorCode::ERR_WebsocketPeerReset));
    EXPECT_EQ(network->Count(), 0);
    for (const Ref<Session>& session : {first, second}) {
        EXPECT_TRUE(session->IsDisposed());
        EXPECT_TRUE(session->Channel()->IsDisposed());
        EXPECT_THROW(session->Reply(New<ErrorResponse>()), InvalidOperationError);
    }
    EXPECT_TRUE(service->IsDisposed());
    RunFrames(5);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(WebSocketSessions, AServerAcceptsUnderItsPrefixAndStopsListeningWhenDisposed) {
    const int port = FreeLoopbackPort();
    network->init(NetworkProtocol::WebSocket, "http://127.0.0.1:" + std::to_string(port) + "/game/");
    network->SetMessageDispatcher(dispatcher);
    int reads = 0;
    // Counts what arrives on the channel itself, below the session. That lets the test see that
    // "first" was read even though no dispatcher got it.
    network->Service()->AcceptCallback += [&reads](const Ref<AChannel>& channel) {
        channel->ReadCallback += [&reads](const Ref<MemoryStream>&) { ++reads; };
    };
    // The network has to be listening by now, because a client peer starts to connect as soon as
    // it is launched. "/game/room" lies under the prefix "/game/", while "/other/" does not and is
    // turned away.
    WebSocketPeer stranger(WebSocketPeer::ClientOf{"ws://127.0.0.1:" + std::to_string(port) + "/other/"});
    WebSocketPeer client(WebSocketPeer::ClientOf{"ws://127.0.0.1:" + std::to_string(port) + "/game/room"});
    ASSERT_TRUE(RunUntil([&] { return network->Count() == 1; }));
    ASSERT_TRUE(RunUntilLines(stranger, 1));
    EXPECT_TRUE(stranger.Lines()[0].starts_with("failed"));

    // An accepted session has no dispatcher until one is set on it, so "first" goes nowhere.
    ASSERT_TRUE(RunUntil([&] { return reads == 1; }));
    EXPECT_THAT(dispatched, IsEmpty());
    // The count was 1, so the first entry is the client's session; the stranger never got one.
    const Ref<Session> session = network->sessions.begin()->second;
    EXPECT_EQ(session->GetChannelType(), ChannelType::Accept);
    session->SetMessageDispatcher(dispatcher);
    session->Send(ToBytes("ping"));
    ASSERT_TRUE(RunUntil([&] { return !dispatched.empty(); }));
    EXPECT_THAT(dispatched, ElementsAre("got:ping"));
    EXPECT_THAT(client.Lines(), ElementsAre("binary 4 ping"));

    EXPECT_TRUE(Accepts(port));
    network->Dispose();
    RunFrames(2);
    // The probe succeeded just before Dispose, so a refusal now means that the port was given up.
    EXPECT_FALSE(Accepts(port));
}

TEST_F(WebSocketSessions, APrefixThatCannotBeListenedOnLeavesAServiceThatAcceptsNothing) {
    // The host cannot be resolved, as .invalid is a reserved domain; the scheme is not http; the
    // last is no address at all. In each case init returns and a service exists, only without
    // listening.
    for (const char* prefix : {"http://no-such-host.invalid:8080/", "ftp://127.0.0.1:8080/", "no prefix"}) {
        network->init(NetworkProtocol::WebSocket, prefix);
        EXPECT_FALSE(network->Service().As<WService>()->IsListening()) << prefix;
    }
}

} // namespace
} // namespace Testing
