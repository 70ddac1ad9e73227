#include "actions/instant/cc_call_func.h"

#include "actions/base/kit_log.h"
#include "actions/nodes/cc_node.h"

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
        Detail::LogKitError(std::string("CCCallFunc Error:") + exception.what());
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
