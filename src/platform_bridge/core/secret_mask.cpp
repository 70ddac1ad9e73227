#include "platform_bridge/core/secret_mask.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>

namespace kp::SecretMask {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t Shown = 4;
constexpr int MaxDepth = 64;
/// Parts of member names, in lower case, that mark what they hold as a secret.
constexpr std::array<std::string_view, 6> SecretNames = {"token",      "secret",   "password",
                                                         "credential", "authcode", "authorizationcode"};

bool NamesASecret(std::string name) {
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::erase(name, '_');
    return std::ranges::any_of(
        SecretNames, [&name](std::string_view part) { return name.find(part) != std::string::npos; });
}

/// Masks the secrets within the depth that it reads; false when the text goes deeper than that.
bool MaskMembers(Json& json, int depth) {
    if (!json.is_structured()) {
        return true;
    }
    if (depth > MaxDepth) {
        return false;
    }
    if (json.is_array()) {
        return std::ranges::all_of(json, [depth](Json& item) { return MaskMembers(item, depth + 1); });
    }
    for (auto& [name, value] : json.items()) {
        if (value.is_string() && NamesASecret(name)) {
            value = Masked(value.get<std::string>());
        } else if (!MaskMembers(value, depth + 1)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string Masked(const std::string& secret) {
    if (secret.size() <= 2 * Shown) {
        return std::string(secret.size(), '*');
    }
    return std::string(secret.size() - Shown, '*') + secret.substr(secret.size() - Shown);
}

std::string MaskedLogin(const std::string& payload) {
    Json json = Json::parse(payload, nullptr, false);
    // A text nested deeper than the mask reads is masked whole: a secret could hide below that depth.
    if (json.is_discarded() || !json.is_structured() || !MaskMembers(json, 0)) {
        return Masked(payload);
    }
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace kp::SecretMask
