/*
 * Actions that call a delegate when they are updated, differing in the arguments they pass.
 * `CCCallFunc` turns `Update` into a call of the virtual `Execute`, and each subclass overrides
 * `Execute` to use its own delegate. The exception handling sits in the base `Execute`, so the
 * overrides, which do not call it, run without it. Callbacks and data come from the constructor or
 * `InitWithTarget` and are used when the action executes.
 */
#pragma once

#include "actions/base/cc_action.h"
#include "runtime/delegate.h"

#include <string>

namespace ZqAction {

/// Calls back when it is updated. An exception from the callback is logged and the action completes.
class ZQ_CLASS CCCallFunc : public CCActionInstant {
public:
    CCCallFunc() = default;
    explicit CCCallFunc(Engine::Action callback) : m_pCallFunc(std::move(callback)) {}

    void Update(float time) override;
    virtual void Execute();

protected:
    // Each subclass repeats this override because `CopyAs` is given `*this` with the static type
    // of the class it is written in; an inherited version would hand over only the base type.
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    Engine::Action m_pCallFunc;
    std::string m_scriptFuncName;
};

/// Calls back with its node. An exception goes on to the action manager.
class ZQ_CLASS CCCallFuncN : public CCCallFunc {
public:
    using Callback = Engine::Delegate<void(const Engine::Ref<CCNode>&)>;

    CCCallFuncN() = default;
    explicit CCCallFuncN(Callback callback) : m_pCallFuncN(std::move(callback)) {}

    // Replaces the callback and returns true even for an empty delegate, which makes `Execute` do
    // nothing.
    bool InitWithTarget(Callback callback) {
        m_pCallFuncN = std::move(callback);
        return true;
    }
    void Execute() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    Callback m_pCallFuncN;
};

/// Calls back with its node and a piece of data.
class ZQ_CLASS CCCallFuncND : public CCCallFuncN {
public:
    using Callback = Engine::Delegate<void(const Engine::Ref<CCNode>&, const Engine::Ref<Engine::Object>&)>;

    CCCallFuncND(Callback callback, Engine::Ref<Engine::Object> data)
        : m_pCallFuncND(std::move(callback)), m_pData(std::move(data)) {}

    // Hides the one-argument version of `CCCallFuncN`, so through this type the callback and its
    // data are set together.
    bool InitWithTarget(Callback callback, Engine::Ref<Engine::Object> data) {
        m_pCallFuncND = std::move(callback);
        m_pData = std::move(data);
        return true;
    }
    void Execute() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    // The inherited `m_pCallFuncN` is a separate slot that this class's `Execute` does not read.
    Callback m_pCallFuncND;
    Engine::Ref<Engine::Object> m_pData;
};

/// Calls back with whatever `Object` holds at that moment.
class ZQ_CLASS CCCallFuncO : public CCCallFunc {
public:
    using Callback = Engine::Delegate<void(const Engine::Ref<Engine::Object>&)>;

    CCCallFuncO() = default;
    CCCallFuncO(Callback callback, Engine::Ref<Engine::Object> object)
        : m_pCallFuncO(std::move(callback)), m_pObject(std::move(object)) {}

    bool InitWithTarget(Callback callback, Engine::Ref<Engine::Object> object) {
        m_pCallFuncO = std::move(callback);
        m_pObject = std::move(object);
        return true;
    }
    ZQ_PROPERTY const Engine::Ref<Engine::Object>& Object() const { return m_pObject; }
    ZQ_PROPERTY void SetObject(Engine::Ref<Engine::Object> object) { m_pObject = std::move(object); }
    void Execute() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    Callback m_pCallFuncO;
    Engine::Ref<Engine::Object> m_pObject;
};

} // namespace ZqAction
