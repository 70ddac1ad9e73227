#pragma once

#include "reflect/markers.h"

#include <string>
#include <vector>

namespace ZqPlugins::BsDiff {

/// Applies a patch file to an old file, writing the new file.
class ZQ_CLASS BsPatch {
public:
    /// `args` is {old path, new path, patch path}. Every failure is logged and none reaches the caller; the
    /// new file is made before the patch starts, so a failed patch leaves a partial one. A new path that
    /// names the old file or the patch is refused, since making it would destroy what the patch reads.
    static void Patch(const std::vector<std::string>& args, bool copyZipComment);
};

} // namespace ZqPlugins::BsDiff
