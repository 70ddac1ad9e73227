/*
 * Wraps callbacks in closures that hold copies of the callback and its arguments, so they can
 * outlive the call that made them. The action factories test for an empty callback when the
 * closure runs, while the closures with bound arguments invoke theirs untested. The guarded calls
 * catch a standard exception, show it, log it and return normally.
 */
#include "core/callbacks/zq_callback.h"

#include "core/log/log.h"
#include "lua/lua_exception.h"

#include <memory>

namespace ZqFrame {
namespace {

// `param` follows the message directly, so a caller brings its own separator, as in " param:5".
std::string Failure(const std::exception& exception, const std::string& param) {
    return "[CallActionWithTryCatch] Error:" + std::string(exception.what()) + param + "\nStackTrace:\n" +
           Engine::ExceptionInfo(exception).StackTrace();
}

} // namespace

Engine::Action ZqCallback::CreateActionVoid(const FunVoid& f) {
    // The action itself is set even when `f` is empty, so testing it for null says nothing about
    // `f`.
    return [f] { f.CallIfSet(); };
}

ZqCallback::ObjectAction ZqCallback::CreateAction(const FunObject& f) {
    return [f](Engine::Value x) { f.CallIfSet(std::move(x)); };
}

ZqCallback::FunVoid ZqCallback::CreateClosures(const Engine::Value& o, const FunObject& f) {
    return [o, f] { f(o); };
}

ZqCallback::FunVoid ZqCallback::CreateClosures(int p1, const FunInt& f) {
    return [p1, f] { f(p1); };
}

ZqCallback::FunVoid ZqCallback::CreateClosures(float p1, const FunFloat& f) {
    return [p1, f] { f(p1); };
}

ZqCallback::FunVoid ZqCallback::CreateClosures(const std::string& p1, const FunString& f) {
    return [p1, f] { f(p1); };
}

ZqCallback::FunVoid ZqCallback::CreateClosures(int p1, int p2, const FunTwoInt& f) {
    return [p1, p2, f] { f(p1, p2); };
}

ZqCallback::FunVoid ZqCallback::CreateClosures(std::int64_t p1, std::int64_t p2, const FunTwoLong& f) {
    return [p1, p2, f] { f(p1, p2); };
}

ZqCallback::FunVoid ZqCallback::CreateClosuresForOneCall(const FunVoid& f) {
    // Shared, so that copies of the closure count as one: once any copy has run, the others do
    // nothing.
    auto isUsed = std::make_shared<bool>(false);
    return [f, isUsed] {
        // The flag is set before `f` runs, so a nested call from within `f` is ignored and a call
        // that throws is still used up.
        if (!std::exchange(*isUsed, true)) {
            f();
        }
    };
}

void ZqCallback::CallActionWithTryCatch(const Engine::Action& action) {
    try {
        action();
    } catch (const std::exception& exception) {
        Engine::LuaException::Show(exception);
        Log::Error(Failure(exception, ""));
    }
}

void ZqCallback::CallActionWithTryCatch(const ObjectAction& action, const Engine::Value& value) {
    try {
        action(value);
    } catch (const std::exception& exception) {
        Engine::LuaException::Show(exception);
        Log::Error(Failure(exception, " param:" + value.ToString()));
    }
}

} // namespace ZqFrame
