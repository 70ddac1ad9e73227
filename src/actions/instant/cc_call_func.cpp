/*
 * An update goes straight to the virtual `Execute`, where each variant passes its own arguments to
 * its own callback and does nothing without one.
 */
#include "actions/instant/cc_call_func.h"

#include "actions/nodes/cc_node.h"
#include "core/log/log.h"
#include "lua/lua_exception.h"

namespace ZqAction {

void CCCallFunc::Update(float /*time*/) {
    Execute();
}

void CCCallFunc::Execute() {
    if (!m_pCallFunc) {
        return;
    }
    try {
        m_pCallFunc();
    } catch (const std::exception& exception) {
        // Only exceptions derived from `std::exception` end here; any other type goes on to the
        // caller of `Update`.
        Engine::LuaException::Show(exception);
        ZqFrame::Log::Error(std::string("CCCallFunc Error:") + exception.what());
    }
}

void CCCallFuncN::Execute() {
    if (m_pCallFuncN) {
        m_pCallFuncN(Target());
    }
}

void CCCallFuncND::Execute() {
    if (m_pCallFuncND) {
        m_pCallFuncND(Target(), m_pData);
    }
}

void CCCallFuncO::Execute() {
    if (m_pCallFuncO) {
        m_pCallFuncO(m_pObject);
    }
}

} // namespace ZqAction
