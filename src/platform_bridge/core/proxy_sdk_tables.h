#pragma once

#include "runtime/object.h"

#include <string>
#include <unordered_map>

namespace kp {

/// Turns an action name into a call of a service tool. Holds no state; `ProxySDK` owns one.
class ZQ_CLASS ProxySDKAction : public Engine::Object {
public:
    /// Logs the action, then runs its row when there is one and the row's arguments are given.
    void doAction(const std::string& actionName, const std::string& str, const std::string& json);

private:
    /// One action: which arguments must be non-empty, whether `str` is a secret that the log masks, and the
    /// tool call.
    struct Row {
        bool needsStr = false;
        bool needsJson = false;
        bool secretStr = false;
        void (*run)(const std::string& str, const std::string& json) = nullptr;
    };
    static const std::unordered_map<std::string_view, Row>& Rows();
};

/// Turns a query name into a call of a service tool. Holds no state; `ProxySDK` owns one.
class ZQ_CLASS ProxySDKParam : public Engine::Object {
public:
    /// "" for a name without a row.
    std::string getParam(const std::string& name, const std::string& param);
    /// false for a name without a row.
    bool getBool(const std::string& name, const std::string& param);

private:
    using TextQuery = std::string (*)(const std::string& param);
    using FlagQuery = bool (*)();
    static const std::unordered_map<std::string_view, TextQuery>& Texts();
    static const std::unordered_map<std::string_view, FlagQuery>& Flags();
};

} // namespace kp
