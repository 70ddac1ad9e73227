#pragma once

#include "reflect/markers.h"

namespace ZqFrame {

/// The error codes of the session layer. The WebSocket channel reports those of 103001 to 103006.
class ZQ_CLASS ErrorCode {
public:
    static constexpr int ERR_Success = 0;
    static constexpr int ERR_MyErrorCode = 100000;
    static constexpr int ERR_NotFoundActor = 100002;
    static constexpr int ERR_ActorNoMailBoxComponent = 100003;
    static constexpr int ERR_ActorRemove = 100004;
    static constexpr int ERR_PacketParserError = 100005;
    static constexpr int ERR_ConnectGateKeyError = 100006;
    static constexpr int ERR_KcpCantConnect = 102005;
    static constexpr int ERR_KcpChannelTimeout = 102006;
    static constexpr int ERR_KcpRemoteDisconnect = 102007;
    static constexpr int ERR_PeerDisconnect = 102008;
    static constexpr int ERR_SocketCantSend = 102009;
    static constexpr int ERR_SocketError = 102010;
    static constexpr int ERR_KcpWaitSendSizeTooLarge = 102011;
    static constexpr int ERR_WebsocketPeerReset = 103001;
    static constexpr int ERR_WebsocketMessageTooBig = 103002;
    static constexpr int ERR_WebsocketError = 103003;
    static constexpr int ERR_WebsocketConnectError = 103004;
    static constexpr int ERR_WebsocketSendError = 103005;
    static constexpr int ERR_WebsocketRecvError = 103006;
    static constexpr int ERR_RpcFail = 102001;
    static constexpr int ERR_ReloadFail = 102003;
    static constexpr int ERR_ActorNotOnline = 102005;
    static constexpr int ERR_Exception = 200000;
    static constexpr int ERR_AccountOrPasswordError = 200102;
    static constexpr int ERR_ActorLocationNotFound = 200103;

    /// An error of a call, as opposed to none or an exception's.
    static bool IsRpcNeedThrowException(int error) { return error != 0 && error <= ERR_Exception; }
};

} // namespace ZqFrame
