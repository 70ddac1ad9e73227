#pragma once

#include "reflect/markers.h"

#include <span>
#include <string>

namespace ZqPlugins {

/// The mark of a provider's method that runs as the command of that name.
struct CmdAttribute {
    /// The command name that templates use.
    std::string CmdName;
    /// The public method, which takes nothing and gives nothing.
    std::string MethodName;
};

/// A class whose commands templates can run by name. It lists its marked methods, its bases' included, in
/// the order in which they are tried.
class ZQ_CLASS ICammandProvider {
public:
    virtual ~ICammandProvider() = 0;

    ZQ_NATIVE virtual std::span<const CmdAttribute> CommandMarks() const { return {}; }
};

inline ICammandProvider::~ICammandProvider() = default;

} // namespace ZqPlugins
