#pragma once

#include "runtime/delegate.h"
#include "runtime/ref.h"
#include "ui/binding/i_cammand_provider.h"

namespace ZqPlugins {

/// A command: a call without arguments and without result.
using Cammand = Engine::Delegate<void(), struct CammandTag>;

class ZQ_CLASS CammandsExt {
public:
    /// The provider's method marked with that exact command name, bound to the provider; the first mark
    /// wins. Empty when there is none.
    static Cammand GetCammand(const Engine::Ref<ICammandProvider>& cmdProvider, const std::string& cmd);
};

} // namespace ZqPlugins
