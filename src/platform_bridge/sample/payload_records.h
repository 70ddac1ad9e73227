#pragma once

#include "runtime/object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The records whose JSON text (`proxy::ToJson`) the bridge's actions take as their `json`.
namespace proxy {

/// What "FACEBOOK_SHARE", "MESSAGER_SHARE", "SYSTEM_SHARE_TYPE_FB" and "SYSTEM_SHARE" share.
struct ZQ_DATA FacebookShare {
    std::string title;
    /// Shown with the link.
    std::string desc;
    std::string link;
};

/// The revenue of "ADJUST_TRACK_PURCHASE_EVENT".
struct ZQ_DATA AdjustPurchase {
    std::string eventToken;
    /// Decimal text, such as "1.99".
    std::string price;
    std::string priceDollar;
};

/// The user property of "TA_USERSET" and "TA_USERSETONCE": the distribution channel.
struct ZQ_DATA Channel {
    std::string channel;
};

/// The properties of the analytics event "invite_click".
struct ZQ_DATA Invite {
    std::string invite_location;
};

/// The super-properties of "TA_SET_SUPERPROPERTIES".
struct ZQ_DATA Properties {
    std::int32_t total_obtain_spin = 0;
    std::int32_t total_cost_spin = 0;
    std::int32_t total_spin_times = 0;
    std::int32_t total_play_time = 0;
    std::int32_t total_login_days = 0;
    std::int32_t continuity_login_days = 0;
    double total_pay = 0;
    std::vector<std::int32_t> activity_list;
    std::vector<std::int32_t> pack_list;
    bool is_debug = false;
    std::int32_t current_level = 0;
    std::int32_t current_vip_level = 0;
    std::int32_t current_spin = 0;
    std::int32_t current_coin = 0;
    std::int32_t current_star = 0;
    std::int32_t current_building_level = 0;
    std::int32_t current_play_time = 0;
    std::int32_t activity_collect_id = 0;
    std::int32_t activity_collect_type = 0;
    std::int32_t activity_collect_spin_range = 0;
    std::int32_t activity_collect_layer = 0;
    std::int32_t activity_collect_symbol_current = 0;
    std::int32_t activity_collect_symbol_need = 0;
    std::int32_t activity_collect_symbol_total = 0;
    std::int32_t activity_collect_remining_time = 0;
    std::int32_t activity_rank_id = 0;
    std::int32_t activity_rank_ranking = 0;
    std::int32_t activity_rank_layer = 0;
    std::int32_t activity_rank_symbol = 0;
};

/// The player as customer support sees them, for the "AIHELP_" actions.
struct ZQ_DATA AI_Help_Data {
    std::optional<std::string> UserId;
    std::optional<std::string> UserName;
    std::int32_t vipPoint = 0;
    std::int32_t coins = 0;
    std::int32_t diamonds = 0;
    std::int32_t shield = 0;
    std::int32_t star = 0;
    std::int32_t spins = 0;
    std::int32_t level = 0;
    std::optional<std::string> loginType;
    std::optional<std::string> UserTags;
    /// Payment error codes joined by ":".
    std::optional<std::string> PurchaseError;
    std::optional<std::string> welcomeMsg;
    std::optional<std::string> storyId;
    /// The section that "AIHELP_SHOW_FAQSECTION" opens.
    std::int32_t faqId = 0;
    /// 0 or 1.
    std::int32_t isHuman = 0;
};

/// A support user of another form; nothing builds or reads it.
struct ZQ_DATA UserInfo {
    std::optional<std::string> UserId;
    std::optional<std::string> UserName;
    std::optional<std::string> UserTags;
    std::optional<std::string> welcomeMsg;
    std::optional<std::string> storyId;
    std::int32_t isHuman = 0;
    std::int32_t level = 0;
    std::optional<std::string> faqId;
};

} // namespace proxy
