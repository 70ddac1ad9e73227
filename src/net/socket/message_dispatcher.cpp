/*
 * Forwards a session's message to a single delegate, passing the session's id in place of the
 * session itself.
 */
#include "net/socket/message_dispatcher.h"

#include "net/socket/session.h"

namespace ZqFrame {

void MessageDispatcher::Dispatch(const Engine::Ref<Session>& session, std::uint16_t opcode,
                                 const Engine::Value& message) {
    if (msgCallBack) {
        msgCallBack(session->Id(), opcode, message);
    }
}

} // namespace ZqFrame
