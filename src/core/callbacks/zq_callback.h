#pragma once

#include "runtime/delegate.h"
#include "runtime/value.h"

#include <cstdint>
#include <string>

namespace ZqFrame {

/// The callback types that scripts supply as functions, factories that bind their arguments ahead of time,
/// and the guarded call with which the framework runs callbacks that it does not own.
class ZQ_CLASS ZqCallback : public Engine::Object {
public:
    struct FunVoidTag;
    struct FunObjectTag;
    struct FunIntTag;
    struct FunFloatTag;
    struct FunStringTag;
    struct FunTwoIntTag;
    struct FunTwoLongTag;
    struct FunBoolTag;
    struct FunLongTag;
    struct FunNumFormatTag;

    using FunVoid = Engine::Delegate<void(), FunVoidTag>;
    using FunObject = Engine::Delegate<void(Engine::Value), FunObjectTag>;
    using FunInt = Engine::Delegate<void(int), FunIntTag>;
    using FunFloat = Engine::Delegate<void(float), FunFloatTag>;
    using FunString = Engine::Delegate<void(std::string), FunStringTag>;
    using FunTwoInt = Engine::Delegate<void(int, int), FunTwoIntTag>;
    using FunTwoLong = Engine::Delegate<void(std::int64_t, std::int64_t), FunTwoLongTag>;
    using FunBool = Engine::Delegate<void(bool), FunBoolTag>;
    using FunLong = Engine::Delegate<void(std::int64_t), FunLongTag>;
    /// Writes a number with a pattern.
    using FunNumFormat = Engine::Delegate<std::string(std::int64_t, std::string), FunNumFormatTag>;

    using ObjectAction = Engine::Delegate<void(Engine::Value)>;

    /// An action that calls the callback when there is one.
    static Engine::Action CreateActionVoid(const FunVoid& f);
    static ObjectAction CreateAction(const FunObject& f);

    /// Closures over copies of the arguments. A closure made without a callback throws when it is called.
    /// Scripts try the forms in this order, so a number takes the integer form.
    static FunVoid CreateClosures(int p1, const FunInt& f);
    static FunVoid CreateClosures(float p1, const FunFloat& f);
    static FunVoid CreateClosures(const std::string& p1, const FunString& f);
    static FunVoid CreateClosures(const Engine::Value& o, const FunObject& f);
    static FunVoid CreateClosures(int p1, int p2, const FunTwoInt& f);
    static FunVoid CreateClosures(std::int64_t p1, std::int64_t p2, const FunTwoLong& f);

    /// Calls the callback at the first call only.
    static FunVoid CreateClosuresForOneCall(const FunVoid& f);

    static void Call(const FunVoid& f) { f.CallIfSet(); }

    /// Runs the action; an exception, a missing action's included, is logged as an error and goes no further.
    static void CallActionWithTryCatch(const Engine::Action& action);
    ZQ_NATIVE static void CallActionWithTryCatch(const ObjectAction& action, const Engine::Value& value);
};

} // namespace ZqFrame
