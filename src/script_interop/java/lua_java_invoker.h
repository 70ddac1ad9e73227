#pragma once

#include "java/java_object.h"
#include "lua/lua_handles.h"
#include "reflect/type.h"
#include "runtime/errors.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ZqLua {

/// Scripts' calls of Java methods and fields by name, with the result type named as text ("Runtime.Int32",
/// "Runtime.Single", "Runtime.String", "JavaObject", "Runtime.Int64", "Runtime.Boolean"). A typed call that
/// fails inside Java answers nil and records the failure in `lastException`; a call without a result records
/// only its failures.
class ZQ_CLASS LuaJavaInvoker {
public:
    enum class ZQ_ENUM Kind {
        MethodCall,
        StaticMethodCall,
        FieldGetter,
        FieldSetter,
        StaticFieldGetter,
        StaticFieldSetter
    };

    /// One operation for one result type; the table holds one for each of the 36 pairs, for the life of
    /// the process.
    class ZQ_CLASS Invok : public Engine::Object {
    public:
        virtual const Engine::Type& getReturnType() const = 0;
        /// Guarded: the result, or nil with the failure recorded and logged.
        ZQ_NATIVE Engine::Value invok(const Engine::Ref<Engine::JavaObject>& obj, const std::string& name,
                                      const Engine::JavaArguments& args) const;
        /// The same with script values, each `TypedNumber` a number of its own type. A typed number of an
        /// unknown kind is the caller's error; any other value that cannot go to Java fails as the call does.
        Engine::Value invok(const Engine::Ref<Engine::JavaObject>& _this, const std::string& name,
                            const Engine::Params<Engine::Value>& args) const;
        ZQ_NATIVE virtual Engine::Value doInvok(const Engine::JavaObject& obj, const std::string& name,
                                                const Engine::JavaArguments& args) const = 0;

        /// The invoker of the pair; an `InvalidOperationError` when there is none.
        static Engine::Ref<Invok> getInvok(Kind implType, const Engine::Type& type);
        ZQ_NATIVE static std::map<const Engine::Type*, const Invok*>& getMethodMapping(Kind kind);

    protected:
        /// Enters the invoker in the table under its kind and result type.
        void Register(Kind kind);

    private:
        /// The call's result and no recorded failure, or nil with the failure recorded and logged.
        static Engine::Value Guarded(const std::function<Engine::Value()>& call);
    };

    static void LuaCall(const Engine::Ref<Engine::JavaObject>& _this, const std::string& methodName);
    static Engine::Value LuaCall(const Engine::Ref<Engine::JavaObject>& _this, const std::string& stype,
                                 const std::string& methodName);
    static void LuaCall(const Engine::Ref<Engine::JavaObject>& _this, const std::string& methodName,
                        const Engine::Ref<Engine::LuaTable>& args);
    static Engine::Value LuaCall(const Engine::Ref<Engine::JavaObject>& _this, const std::string& stype,
                                 const std::string& methodName, const Engine::Ref<Engine::LuaTable>& args);

    /// Runs a call without a result: a failure is recorded and logged as a warning; success records nothing.
    static void LuaCallImpl(const Engine::Action& call);

    static void LuaCallStatic(const Engine::Ref<Engine::JavaObject>& _this, const std::string& methodName);
    static Engine::Value LuaCallStatic(const Engine::Ref<Engine::JavaObject>& _this, const std::string& stype,
                                       const std::string& methodName);
    static void LuaCallStatic(const Engine::Ref<Engine::JavaObject>& _this, const std::string& methodName,
                              const Engine::Ref<Engine::LuaTable>& args);
    static Engine::Value LuaCallStatic(const Engine::Ref<Engine::JavaObject>& _this, const std::string& stype,
                                       const std::string& methodName,
                                       const Engine::Ref<Engine::LuaTable>& args);

    static Engine::Value LuaGet(const Engine::Ref<Engine::JavaObject>& _this, const std::string& stype,
                                const std::string& name);
    static void LuaSet(const Engine::Ref<Engine::JavaObject>& _this, const std::string& stype,
                       const std::string& name, const Engine::Value& arg);
    static Engine::Value LuaGetStatic(const Engine::Ref<Engine::JavaObject>& _this, const std::string& stype,
                                      const std::string& name);
    static void LuaSetStatic(const Engine::Ref<Engine::JavaObject>& _this, const std::string& stype,
                             const std::string& name, const Engine::Value& arg);

    /// The failure of the latest failed call, kept across VM restarts; nil when none.
    static Engine::Ref<Engine::ExceptionInfo> getLastException();
    /// Its type, message and stack trace, or nil.
    static Engine::Value getLastExceptionString();

    /// The result type of a name: a registered type's full name, or an engine type's short name.
    static const Engine::Type& getType(const std::string& name);
    /// Turns script values into Java arguments, each `TypedNumber` into a number of its own type.
    ZQ_NATIVE static Engine::JavaArguments filterArgs(const std::vector<Engine::Value>& args);

private:
    static Engine::Value invokImpl(Kind kind, const Engine::Ref<Engine::JavaObject>& obj,
                                   const std::string& stype, const std::string& name,
                                   const std::vector<Engine::Value>& args);
    static void Untyped(bool isStatic, const Engine::Ref<Engine::JavaObject>& obj, const std::string& name,
                        const Engine::Ref<Engine::LuaTable>& args);

    static inline Engine::Ref<Engine::ExceptionInfo> lastException;
};

} // namespace ZqLua
