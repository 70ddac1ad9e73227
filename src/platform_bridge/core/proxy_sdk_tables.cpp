#include "platform_bridge/core/proxy_sdk_tables.h"

#include "platform_bridge/core/proxy_sdk.h"

namespace kp {

const std::unordered_map<std::string, ProxySDKAction::Row>& ProxySDKAction::Rows() {
    static const std::unordered_map<std::string, Row> rows;
    return rows;
}

void ProxySDKAction::doAction(const std::string& actionName, const std::string& str,
                              const std::string& json) {
    ProxySDK::Log("actionName:" + actionName + ",str:" + str + ",json:" + json);
    const auto row = Rows().find(actionName);
    if (row == Rows().end()) {
        return;
    }
    if ((row->second.needsStr && str.empty()) || (row->second.needsJson && json.empty())) {
        return;
    }
    row->second.run(str, json);
}

const std::unordered_map<std::string, std::function<std::string(const std::string&)>>&
ProxySDKParam::Texts() {
    static const std::unordered_map<std::string, std::function<std::string(const std::string&)>> rows;
    return rows;
}

const std::unordered_map<std::string, std::function<bool()>>& ProxySDKParam::Flags() {
    static const std::unordered_map<std::string, std::function<bool()>> rows;
    return rows;
}

std::string ProxySDKParam::getParam(const std::string& name, const std::string& param) {
    const auto row = Texts().find(name);
    return row == Texts().end() ? "" : row->second(param);
}

bool ProxySDKParam::getBool(const std::string& name, const std::string&) {
    const auto row = Flags().find(name);
    return row != Flags().end() && row->second();
}

} // namespace kp
