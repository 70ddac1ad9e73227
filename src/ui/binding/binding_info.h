#pragma once

#include "reflect/type.h"
#include "runtime/delegate.h"
#include "runtime/value.h"

#include <string>
#include <vector>

namespace ZqPlugins {

enum class ZQ_ENUM BindingFilter { Commands, Properties };

using BindingAction = Engine::Delegate<void(Engine::Value), struct BindingActionTag>;

/// One member of a model that a binder shows, and how its value reaches the view.
class ZQ_DATA BindingInfo final : public Engine::Object {
public:
    /// Fixed by the binder: "Label", "Color", "Font", "event".
    std::string BindingName;
    /// Authored; empty leaves it unbound.
    std::string MemberName;
    /// What an editor offers for it; the run time does not read these.
    BindingFilter Filters = BindingFilter::Properties;
    ZQ_TRANSIENT std::vector<Engine::TypeRef> FilterTypes;
    ZQ_TRANSIENT BindingAction Action;
    ZQ_TRANSIENT Engine::Delegate<bool(), struct BindingShouldShowTag> ShouldShow;

    BindingInfo() = default;
    explicit BindingInfo(std::string bindingName) : BindingName(std::move(bindingName)) {}

    /// Whether a message about `memberName` is for it.
    bool Wants(const std::string& memberName) const { return MemberName == memberName && Action; }
};

/// The fields of a binder's class that hold binding infos, in field order.
std::vector<Engine::Ref<BindingInfo>> CollectBindingInfos(const Engine::Object& binder);

} // namespace ZqPlugins
