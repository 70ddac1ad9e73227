#pragma once

#include "ui/binding/i_cammand_provider.h"
#include "ui/binding/object_regist_attribute.h"
#include "ui/binding/zq_regist_object.h"

namespace Testing {

/// Command providers that are framework objects, one marked for the registry and one not.
class ZQ_CLASS RegisteredCommands : public ZqFrame::ZqRegistObject,
                                    public ZqPlugins::ICammandProvider,
                                    public ZqPlugins::ObjectRegistAttribute {};

class ZQ_CLASS UnmarkedCommands : public ZqFrame::ZqRegistObject, public ZqPlugins::ICammandProvider {};

} // namespace Testing
